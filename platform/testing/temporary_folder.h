// A fresh, empty folder that the process takes as its temporary folder (GetTempPathW reads the TMP
// setting first) for as long as a TemporaryFolder lives; then the setting is restored and the folder
// removed with what it holds.
#pragma once

#include <filesystem>
#include <string>

class TemporaryFolder {
 public:
  // A new folder in the system's temporary folder, named `prefix` and a random number; throws
  // std::runtime_error when none can be made.
  explicit TemporaryFolder(const std::string& prefix);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::string savedSetting_;
  bool hadSetting_ = false;
};
