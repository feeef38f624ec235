// Where the build put the test module.
#pragma once

#include <string>

inline std::wstring testModulePath() {
  const std::string path = WIN32_TEST_MODULE_PATH;
  return std::wstring(path.begin(), path.end()); // the build tree's path is ASCII
}

inline std::wstring testModuleFileName() {
  const std::wstring path = testModulePath();
  return path.substr(path.find_last_of(L"/\\") + 1);
}
