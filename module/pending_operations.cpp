// Bridge operations whose subsystems are not part of this build yet. Each raises a script error that
// names the operation, so that no call pretends to succeed.
#include <hostsdk/hostsdk.h>

#include <string>

#include "bridge/bridge_operations.h"

namespace {

[[noreturn]] void raiseNotBuilt(const wchar_t* operation) {
  const std::wstring text = std::wstring(L"C++ bridge operation not built: ") + operation;
  throw RuntimeError(text.c_str());
}

}  // namespace

void setPickLocks(NativeBridge&, const MCHAR*, const MCHAR*) { raiseNotBuilt(L"SetPickLocks"); }

