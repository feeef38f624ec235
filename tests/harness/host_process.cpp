#include "host_process.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh folder for one run, removed afterwards.
class RunFolder {
 public:
  RunFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vlxr-harness-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
  }
  ~RunFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs the harness with `arguments` in `folder`, which receives its standard output and error.
void runIn(const RunFolder& folder, const std::string& arguments, HostRun& run) {
  const std::filesystem::path out = folder.path() / "out";
  const std::filesystem::path err = folder.path() / "err";
  const std::string command =
      std::string("'") + VLXR_HOST_PATH + "' " + arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int status = std::system(command.c_str());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.transcript = readFile(out);
  run.errors = readFile(err);
}

}  // namespace

std::vector<std::string> HostRun::lines() const {
  std::vector<std::string> lines;
  std::istringstream in(transcript);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

HostRun runHostWith(const std::string& arguments) {
  const RunFolder folder;
  HostRun run;
  runIn(folder, arguments, run);
  return run;
}

HostRun runHost(const std::vector<std::string>& scenarios, const std::string& options) {
  const RunFolder folder;
  HostRun run;
  std::string arguments = options + " run";
  for (const std::string& scenario : scenarios) {
    run.files.push_back((folder.path() / ("scenario" + std::to_string(run.files.size() + 1) + ".vlxr")).string());
    std::ofstream(run.files.back(), std::ios::binary) << scenario;
    arguments += " '" + run.files.back() + "'";
  }
  runIn(folder, arguments, run);
  return run;
}
