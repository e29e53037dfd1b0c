#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace hope::test {

// An empty folder of this test's own under the system's temporary folder, named after the
// test and the process, so tests run side by side never share one.
inline std::filesystem::path FreshDir(const std::string& what) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("hope-" + what + "-" + std::to_string(::getpid()) + "-" + test->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace hope::test
