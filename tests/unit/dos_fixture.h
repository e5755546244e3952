// A fresh temporary directory as drive C: for every test, no floppies, no pending error.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "pc/dos/dos.h"
#include "pc/machine/devices/config.h"

class DosTest : public ::testing::Test {
 protected:
  std::filesystem::path old_cwd, dir;

  void SetUp() override {
    old_cwd = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "lumdos-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    std::filesystem::current_path(dir);
    machine::config().floppy[0] = {};
    machine::config().floppy[1] = {};
    dos::IORESULT();
    dos::DOSERROR = 0;
  }

  void TearDown() override {
    dos::IORESULT();
    machine::config().floppy[0] = {};
    machine::config().floppy[1] = {};
    std::filesystem::current_path(old_cwd);
    std::filesystem::remove_all(dir);
  }

  // Writes a host file (relative to the test directory) with the given content.
  static void put(const std::filesystem::path& name, const std::string& content = "") {
    std::ofstream(name, std::ios::binary) << content;
  }
  static std::string get(const std::filesystem::path& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static bool exists(const std::filesystem::path& name) {
    return std::filesystem::exists(std::filesystem::symlink_status(name));
  }
  // A floppy directory inside the test directory.
  void floppy(int index, const std::string& name, long capacity) {
    std::filesystem::create_directory(name);
    const std::string disk = (dir / name).string();
    machine::config().floppy[index] = {true, disk, capacity, {disk}, 1};
  }
};
