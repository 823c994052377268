/*
 * Creates and deletes a scratch directory, and finds the artefact and fixture folders from the
 * environment or compile-time paths.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace test_support {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vestrana-XXXXXX").string();
    // mkdtemp fills in the X's in place, so path_ is taken only afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // With an error_code, a failed removal doesn't throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::file(const std::string& name) const
{
    return path_ + "/" + name;
}

std::string output_dir()
{
    const char* env = std::getenv("VESTRANA_TEST_OUT");
    // An empty variable counts as unset.
    std::string dir = env && *env ? env : VESTRANA_TEST_OUT_DEFAULT;
    std::filesystem::create_directories(dir);
    return dir;
}

std::string tests_dir()
{
    return VESTRANA_TESTS_DIR;
}

} // namespace test_support
