// The host's plug-in loader: loads a plug-in module by path, as the host does at start-up.
#pragma once

#include <windows.h>

#include <hostsdk/hostsdk.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace hostctl {

// A module that cannot be loaded, or that lacks one of the loader's entry points.
class PluginLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the loader learnt from the module's exports before initialising it.
struct PluginInfo {
  std::wstring description;
  int classCount = 0;
  ULONG version = 0;
  ULONG canAutoDefer = 0;
};

// A loaded plug-in module. Loading runs the module's process-attach entry, resolves the seven exports
// by name and calls the description, class-count, class-descriptor, version and deferral exports in
// that order (entering the module's classes in the host's class directory), then LibInitialize once. Destruction calls LibShutdown (unless shutdown() already did) and
// unloads the module.
class HOSTSDK_API PluginModule {
 public:
  explicit PluginModule(const std::wstring& path);
  ~PluginModule();

  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;

  const PluginInfo& info() const { return info_; }
  ClassDesc* classDesc(int index) const { return libClassDesc_(index); }
  int initializeResult() const { return initializeResult_; }
  HMODULE handle() const { return module_; }

  // Calls LibInitialize again, as a host may.
  int initializeAgain() { return libInitialize_(); }

  // Calls LibShutdown now; the destructor then only unloads.
  int shutdown();

 private:
  template <class Function>
  Function resolve(const char* name);
  void unregisterClasses();

  HMODULE module_ = nullptr;
  const MCHAR* (*libDescription_)() = nullptr;
  int (*libNumberClasses_)() = nullptr;
  ClassDesc* (*libClassDesc_)(int) = nullptr;
  ULONG (*libVersion_)() = nullptr;
  ULONG (*canAutoDefer_)() = nullptr;
  int (*libInitialize_)() = nullptr;
  int (*libShutdown_)() = nullptr;
  std::vector<ClassDesc*> classes_;  // registered in the host's class directory while loaded
  PluginInfo info_;
  int initializeResult_ = 0;
  bool shutDown_ = false;
};

}  // namespace hostctl
