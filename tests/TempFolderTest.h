#pragma once
// A fresh, empty folder per test (`dir`), removed afterwards: the program
// folder of tests that read and write files, its links judged as the
// program's own folder's are.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "common/FilePlace.h"

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() / ("yomi_" + std::to_string(::getpid()) + "_" +
                                                    info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    yomi::setGuardedFolder(dir);
  }
  void TearDown() override {
    yomi::setGuardedFolder({});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
};
