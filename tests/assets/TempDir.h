/*
 * Gives a test an empty folder under the system's temporary directory, named after its suite and
 * test; it must be created while a test is running, since the name comes from the current test.
 */
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace assets_test {

// A fresh folder for one test, removed when the test ends.
class TempDir {
public:
    TempDir()
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("slidora-assets-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    // A copy would delete the folder while the other object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace assets_test
