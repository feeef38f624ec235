// The fault line of the loaded plug-in for a fault in a module whose full path fills the line's path
// buffer of 260 characters: Windows XP and Wine give such a path back without a terminating NUL. The line
// holds the path as far as the buffer holds it, then the offset.
#include <gtest/gtest.h>

#include <windows.h>

#include <hostctl/host_control.h>
#include <hostctl/plugin_loader.h>
#include <hostctl/script_calls.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

std::wstring moduleFileName(HMODULE module) {
  wchar_t path[4096];
  const DWORD length = GetModuleFileNameW(module, path, 4096);
  return std::wstring(path, length);
}

fs::path besideProgram(const char* fileName) { return fs::path(moduleFileName(nullptr)).parent_path() / fileName; }

// Registered after the bridge's handler: once the bridge has reported the trap, the trapping function goes
// on after its two-byte instruction.
LONG WINAPI stepOverTrap(EXCEPTION_POINTERS* exception) {
  if (exception->ExceptionRecord->ExceptionCode != EXCEPTION_ILLEGAL_INSTRUCTION) return EXCEPTION_CONTINUE_SEARCH;
  exception->ContextRecord->Rip += 2;
  return EXCEPTION_CONTINUE_EXECUTION;
}

// The plug-in bound to a window of the test, reporting faults into the log folder given.
class BoundPlugin {
 public:
  explicit BoundPlugin(const fs::path& logFolder) {
    const std::wstring folder = logFolder.native() + L"\\";
    SetEnvironmentVariableW(L"TMP", folder.c_str());
    SetEnvironmentVariableW(L"TEMP", folder.c_str());
    hostctl::resetHost();
    init_HostScript();
    plugin_.emplace(besideProgram(PLUGIN_FILE_NAME).native());
    main_ = CreateWindowExW(0, L"STATIC", L"main", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    hostctl::callFunction(bridge(), L"Start", {IntegerPtr::intern(reinterpret_cast<INT_PTR>(main_))});
  }
  ~BoundPlugin() {
    hostctl::callFunction(bridge(), L"Dispose", {});
    plugin_.reset();
    DestroyWindow(main_);
    hostctl::resetHost();
  }
  BoundPlugin(const BoundPlugin&) = delete;
  BoundPlugin& operator=(const BoundPlugin&) = delete;

 private:
  static FPInterface* bridge() { return static_cast<FPInterfaceValue*>(hostctl::readGlobal(L"VLXRNativeBridge"))->interface(); }

  std::optional<hostctl::PluginModule> plugin_;
  HWND main_ = nullptr;
};

TEST(FaultLine, AModulePathThatFillsTheBufferIsLoggedAsFarAsItFits) {
  wchar_t temp[MAX_PATH];
  ASSERT_NE(0u, GetTempPathW(MAX_PATH, temp));
  const fs::path work = fs::path(temp) / L"vlxr-fault-line";
  fs::remove_all(work);
  const fs::path logFolder = work / L"log";
  fs::create_directories(logFolder);
  fs::path deep = work;
  while (deep.native().size() <= MAX_PATH) deep /= std::wstring(40, L'd');
  fs::create_directories(deep);
  fs::copy_file(besideProgram(TRAP_MODULE_FILE_NAME), deep / TRAP_MODULE_FILE_NAME);

  HMODULE trap = LoadLibraryW((deep / TRAP_MODULE_FILE_NAME).c_str());
  ASSERT_NE(nullptr, trap);
  const std::wstring trapPath = moduleFileName(trap);
  ASSERT_GT(trapPath.size(), size_t{MAX_PATH});
  const auto trapInModule = reinterpret_cast<void (*)()>(GetProcAddress(trap, "trapInModule"));
  ASSERT_NE(nullptr, trapInModule);
  {
    const BoundPlugin plugin(logFolder);
    PVOID stepping = AddVectoredExceptionHandler(0, stepOverTrap);
    trapInModule();
    RemoveVectoredExceptionHandler(stepping);
  }
  FreeLibrary(trap);

  std::ifstream log(logFolder / L"VelmoLegacyInput_fault.log", std::ios::binary);
  const std::string lines((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  const std::string fitting(trapPath.begin(), trapPath.begin() + (MAX_PATH - 1));  // ASCII
  EXPECT_NE(std::string::npos, lines.find("] fault 0xC000001D at " + fitting + "+0x")) << lines;
  log.close();
  std::error_code kept;
  fs::remove_all(work, kept);  // Wine refuses some folders this deep; they stay in the temporary folder
}

}  // namespace
