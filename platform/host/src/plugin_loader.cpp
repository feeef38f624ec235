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
    throw PluginLoadError("cannot load " + narrow(path) + " (error " + std::to_string(GetLastError()) + ")");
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
