#pragma once
// A fresh directory below the system's temporary folder, removed with all
// its contents when the object goes out of scope.
#include <string>

namespace test_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string file(const std::string& name) const;

private:
    std::string path_;
};

// Folder where tests leave artefacts for a look (screenshots); created on demand.
std::string output_dir();

// The checkout's tests/ folder, where fixtures lie beside the tests. Kept in
// the support library alone, so a test's own object does not depend on where
// the checkout lies and the compiler cache serves every checkout.
std::string tests_dir();

} // namespace test_support
