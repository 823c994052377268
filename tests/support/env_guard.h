#pragma once
// Restores an environment variable, set or unset, when the test ends.
#include <cstdlib>
#include <string>

namespace test_support {

class env_guard {
public:
    explicit env_guard(const char* name) : name_(name)
    {
        const char* v = std::getenv(name);
        had_ = v != nullptr;
        if (had_)
            old_ = v;
    }
    ~env_guard()
    {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }
    env_guard(const env_guard&) = delete;
    env_guard& operator=(const env_guard&) = delete;

private:
    const char* name_;
    bool had_;
    std::string old_;
};

} // namespace test_support
