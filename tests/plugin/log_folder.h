// A fresh temporary folder that the plug-in's fault log goes to while a test runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <temporary_folder.h>

class LogFolder {
 public:
  // Points the temporary-folder environment at a new, empty folder. In the child process of a death test
  // that runs the test afresh (on Windows, each one), the parent's folder is kept instead: the child
  // inherits the parent's environment, and the parent reads the log that the dying child writes there.
  LogFolder();
  ~LogFolder();  // restores the environment and removes the folder (a child leaves both to the parent)
  LogFolder(const LogFolder&) = delete;
  LogFolder& operator=(const LogFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string logPath() const { return (std::filesystem::path(path_) / "VelmoLegacyInput_fault.log").string(); }
  bool logExists() const;
  std::string logBytes() const;
  // The log's lines as UTF-8 text: the byte-order mark dropped, each line without its CR LF.
  std::vector<std::string> logLines() const;

 private:
  std::optional<TemporaryFolder> folder_;  // none in a death test's child
  std::string path_;
};
