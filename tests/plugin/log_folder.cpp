#include "log_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <platform_support.h>

namespace {

// GoogleTest starts the child of a death test that runs the test afresh with --gtest_internal_run_death_test
// (a forked child runs on in the parent's fixture and makes no LogFolder).
bool inDeathTestChild() { return !GTEST_FLAG_GET(internal_run_death_test).empty(); }

}  // namespace

LogFolder::LogFolder() {
  if (inDeathTestChild()) {
    if (!readTemporaryFolderSetting(path_)) throw std::runtime_error("a death test's child has no log folder");
    return;
  }
  folder_.emplace("vlxr-log-");
  path_ = folder_->path().string();
}

LogFolder::~LogFolder() = default;

bool LogFolder::logExists() const { return std::filesystem::exists(logPath()); }

std::string LogFolder::logBytes() const {
  std::ifstream file(logPath(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> LogFolder::logLines() const {
  std::string bytes = logBytes();
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}
