// The built vlxr-host run as a child process on a scenario written to a temporary file.
#pragma once

#include <string>
#include <vector>

struct HostRun {
  int status = -1;
  std::string transcript;  // standard output
  std::string errors;      // standard error
  std::vector<std::string> files;  // the scenarios' paths as the harness was given them
  std::vector<std::string> lines() const;
};

// Runs vlxr-host with `arguments` (words, quoted for the shell where they need it).
HostRun runHostWith(const std::string& arguments);

// Runs `vlxr-host [options] run FILE...` on files holding the scenarios; `options` go before the command.
HostRun runHost(const std::vector<std::string>& scenarios, const std::string& options = {});
inline HostRun runHost(const std::string& scenario, const std::string& options = {}) {
  return runHost(std::vector<std::string>{scenario}, options);
}
