#include "log_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

LogFolder::LogFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vlxr-log-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
  if (const char* tmp = std::getenv("TMP")) {
    hadTmp_ = true;
    savedTmp_ = tmp;
  }
  setenv("TMP", path_.c_str(), 1);
}

LogFolder::~LogFolder() {
  if (hadTmp_) {
    setenv("TMP", savedTmp_.c_str(), 1);
  } else {
    unsetenv("TMP");
  }
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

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
