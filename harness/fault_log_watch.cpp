#include "fault_log_watch.h"

#include <fstream>
#include <iterator>


namespace {

constexpr const char* logName = "VelmoLegacyInput_fault.log";
constexpr const char* byteOrderMark = "\xEF\xBB\xBF";

// A fault-log line with its leading "[digits]" replaced by "[t]".
std::string maskTickCount(const std::string& line) {
  if (line.size() < 3 || line[0] != '[') return line;
  size_t end = 1;
  while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
  if (end == 1 || end == line.size() || line[end] != ']') return line;
  return "[t]" + line.substr(end + 1);
}

}  // namespace

FaultLogWatch::FaultLogWatch() : folder_("vlxr-host-") {}

FaultLogWatch::~FaultLogWatch() = default;

std::vector<std::string> FaultLogWatch::newLines() {
  std::ifstream file(folder_.path() / logName, std::ios::binary);
  if (!file) return {};
  std::string bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>{});
  std::vector<std::string> lines;
  // Only complete lines: each is written with one open, write and close.
  for (size_t end; read_ < bytes.size() && (end = bytes.find('\n', read_)) != std::string::npos; read_ = end + 1) {
    std::string line = bytes.substr(read_, end - read_);
    if (line.rfind(byteOrderMark, 0) == 0) line.erase(0, 3);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(maskTickCount(line));
  }
  return lines;
}
