// A fresh temporary folder that the plug-in's fault log goes to while a test runs.
#pragma once

#include <string>
#include <vector>

#include <temporary_folder.h>

class LogFolder {
 public:
  LogFolder();   // points the temporary-folder environment at a new, empty folder
  ~LogFolder();  // restores the environment and removes the folder
  LogFolder(const LogFolder&) = delete;
  LogFolder& operator=(const LogFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string logPath() const { return (folder_.path() / "VelmoLegacyInput_fault.log").string(); }
  bool logExists() const;
  std::string logBytes() const;
  // The log's lines as UTF-8 text: the byte-order mark dropped, each line without its CR LF.
  std::vector<std::string> logLines() const;

 private:
  TemporaryFolder folder_;
  std::string path_;
};
