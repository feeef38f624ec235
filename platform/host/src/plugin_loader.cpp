#include "hostctl/plugin_loader.h"

#include "hostctl/class_directory.h"

#include <string>

namespace hostctl {

namespace {

std::string narrow(const std::wstring& text) {
  std::string result;
  for (wchar_t c : text) result += c < 0x80 ? static_cast<char>(c) : '?';
  return result;
}

// What the loader's error means, in the system's words, for the errors a load of a module gives; the
// same text from our layer and from Windows, whose own message would be localised.
std::string loadErrorMeaning(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND: return "the system cannot find the file specified";
    case ERROR_PATH_NOT_FOUND: return "the system cannot find the path specified";
    case ERROR_ACCESS_DENIED: return "access is denied";
    case ERROR_INVALID_PARAMETER: return "the parameter is incorrect";
    case ERROR_MOD_NOT_FOUND: return "the specified module could not be found";
    case ERROR_PROC_NOT_FOUND: return "the specified procedure could not be found";
    case ERROR_BAD_EXE_FORMAT: return "the file is not a valid application for this system";
    case ERROR_DLL_INIT_FAILED: return "a dynamic link library initialization routine failed";
    default: return "";
  }
}

std::string loadErrorText(DWORD error) {
  const std::string meaning = loadErrorMeaning(error);
  return "error " + std::to_string(error) + (meaning.empty() ? "" : ": " + meaning);
}

}  // namespace

template <class Function>
Function PluginModule::resolve(const char* name) {
  FARPROC address = GetProcAddress(module_, name);
  if (!address) {
    FreeLibrary(module_);
    throw PluginLoadError(std::string("the plug-in does not export ") + name);
  }
  return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

PluginModule::PluginModule(const std::wstring& path) {
  module_ = LoadLibraryW(path.c_str());
  if (!module_) {
    throw PluginLoadError("cannot load " + narrow(path) + " (" + loadErrorText(GetLastError()) + ")");
  }
  libDescription_ = resolve<decltype(libDescription_)>("LibDescription");
  libNumberClasses_ = resolve<decltype(libNumberClasses_)>("LibNumberClasses");
  libClassDesc_ = resolve<decltype(libClassDesc_)>("LibClassDesc");
  libVersion_ = resolve<decltype(libVersion_)>("LibVersion");
  canAutoDefer_ = resolve<decltype(canAutoDefer_)>("CanAutoDefer");
  libInitialize_ = resolve<decltype(libInitialize_)>("LibInitialize");
  libShutdown_ = resolve<decltype(libShutdown_)>("LibShutdown");

  const MCHAR* description = libDescription_();
  info_.description = description ? description : L"";
  info_.classCount = libNumberClasses_();
  // The host lists the module's classes in its class directory, where CreateInstance finds them.
  for (int index = 0; index < info_.classCount; ++index) {
    if (ClassDesc* desc = libClassDesc_(index); desc && registerClassDesc(desc)) classes_.push_back(desc);
  }
  info_.version = libVersion_();
  info_.canAutoDefer = canAutoDefer_();
  try {
    initializeResult_ = libInitialize_();
  } catch (...) {
    unregisterClasses();
    FreeLibrary(module_);
    throw;
  }
}

void PluginModule::unregisterClasses() {
  for (ClassDesc* desc : classes_) unregisterClassDesc(desc);
  classes_.clear();
}

int PluginModule::shutdown() {
  shutDown_ = true;
  return libShutdown_();
}

PluginModule::~PluginModule() {
  if (!shutDown_) libShutdown_();
  unregisterClasses();
  FreeLibrary(module_);
}

}  // namespace hostctl
