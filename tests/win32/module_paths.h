// Where the build put the test module: beside the test program.
#pragma once

#include <string>

#include <windows.h>

inline std::wstring testModulePath() {
  wchar_t program[4096];
  const DWORD length = GetModuleFileNameW(nullptr, program, 4096);
  std::wstring path(program, length);
  const std::string name = WIN32_TEST_MODULE_NAME; // ASCII
  return path.substr(0, path.find_last_of(L"/\\") + 1) + std::wstring(name.begin(), name.end());
}

inline std::wstring testModuleFileName() {
  const std::string name = WIN32_TEST_MODULE_NAME;
  return std::wstring(name.begin(), name.end());
}
