#include "module/module_activation.h"

#include "module/module_instance.h"

namespace {

// Created on first use from the module's manifest resource and released when the module unloads.
// Without a usable context the calls run in whatever context is active, as they would without manifest.
class ModuleContext {
 public:
  ModuleContext() {
    ACTCTXW description{};
    description.cbSize = sizeof(description);
    description.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    description.hModule = moduleInstance();
    // The resource id of an isolation-aware module's manifest; spelt wide, since the plug-in is built
    // without UNICODE and the Windows headers' macro is narrow then.
    description.lpResourceName = MAKEINTRESOURCEW(2);
    handle_ = CreateActCtxW(&description);
  }
  ~ModuleContext() {
    if (valid()) ReleaseActCtx(handle_);
  }
  ModuleContext(const ModuleContext&) = delete;
  ModuleContext& operator=(const ModuleContext&) = delete;

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE handle() const { return handle_; }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

ModuleContext& moduleContext() {
  static ModuleContext context;
  return context;
}

}  // namespace

ModuleActivation::ModuleActivation() {
  ModuleContext& context = moduleContext();
  active_ = context.valid() && ActivateActCtx(context.handle(), &cookie_);
}

ModuleActivation::~ModuleActivation() {
  if (active_) DeactivateActCtx(0, cookie_);
}
