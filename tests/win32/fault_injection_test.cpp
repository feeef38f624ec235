// Injected failures through the control API: each one looks like the call's real failure, is used
// up by one call, and reset() clears what is pending.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include <windows.h>

#include <win32_control.h>

#include "module_journal.h"
#include "module_paths.h"

namespace {

LONG NTAPI continueSearch(EXCEPTION_POINTERS*) {
  return EXCEPTION_CONTINUE_SEARCH;
}

class FaultInjection : public testing::Test {
protected:
  void TearDown() override { win32ctl::reset(); }
};

TEST_F(FaultInjection, TempPathFailsTheNextCallOnly) {
  wchar_t buffer[MAX_PATH + 1];
  win32ctl::failNext(win32ctl::Fault::TempPath, 1);
  SetLastError(0);
  EXPECT_EQ(GetTempPathW(MAX_PATH + 1, buffer), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
  EXPECT_GT(GetTempPathW(MAX_PATH + 1, buffer), 0u);
}

TEST_F(FaultInjection, FileOpenFailsAsADeniedOpenWithoutTouchingTheFile) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("win32_fault_open_" + std::to_string(GetCurrentProcessId()));
  win32ctl::failNext(win32ctl::Fault::FileOpen, 2);
  for (int attempt = 0; attempt < 2; ++attempt) {
    FILE* stream = reinterpret_cast<FILE*>(1);
    errno = 0;
    EXPECT_EQ(_wfopen_s(&stream, path.wstring().c_str(), L"a, ccs=UTF-8"), EACCES);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(stream, nullptr);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  FILE* stream = nullptr;
  ASSERT_EQ(_wfopen_s(&stream, path.wstring().c_str(), L"a, ccs=UTF-8"), 0);
  std::fclose(stream);
  std::filesystem::remove(path);
}

TEST_F(FaultInjection, AddHandlerFailsAndResetClearsWhatIsPending) {
  win32ctl::failNext(win32ctl::Fault::AddHandler, 3);
  SetLastError(0);
  EXPECT_EQ(AddVectoredExceptionHandler(1, continueSearch), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  win32ctl::reset();
  EXPECT_EQ(win32ctl::vectoredHandlerCount(), 0u) << "a failed registration registers nothing";
  PVOID handle = AddVectoredExceptionHandler(1, continueSearch);
  EXPECT_NE(handle, nullptr);
  EXPECT_EQ(win32ctl::vectoredHandlerCount(), 1u);
  EXPECT_EQ(RemoveVectoredExceptionHandler(handle), 1u);
  EXPECT_EQ(win32ctl::vectoredHandlerCount(), 0u);
}

TEST_F(FaultInjection, LoadLibraryFailsAsAMissingModuleWithoutCallingDllMain) {
  module_journal::calls().clear();
  win32ctl::failNext(win32ctl::Fault::LoadLibrary, 1);
  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(testModulePath().c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_TRUE(module_journal::calls().empty());
}

TEST_F(FaultInjection, ThreadLibraryCallsDisabledByDllMainAreObserved) {
  const HMODULE module = LoadLibraryW(testModulePath().c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(win32ctl::threadLibraryCallsDisabled(module)) << "the test module's DllMain disables them";
  EXPECT_FALSE(win32ctl::threadLibraryCallsDisabled(GetModuleHandleW(nullptr)));
  FreeLibrary(module);
  EXPECT_FALSE(win32ctl::threadLibraryCallsDisabled(module)) << "forgotten when the module is unloaded";
}

} // namespace
