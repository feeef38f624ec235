// SetPickLocks: installs a set of scene nodes locked against viewport picking, under a token.
#include <hostsdk/hostsdk.h>

#include <set>
#include <string>
#include <string_view>

#include "biped/node_lookup.h"
#include "bridge/bridge_operations.h"
#include "bridge/native_bridge.h"

// The handles are "|"-separated animatable handles of scene nodes; empty pieces are skipped. The new set
// is built completely before anything changes, so a piece that names no scene node leaves the set, the
// token and the error text in force as they were.
void setPickLocks(NativeBridge& bridge, const MCHAR* token, const MCHAR* handles) {
  if (bridge.pickToken == token) return;
  std::set<DWORD> locks;
  const std::wstring_view list = handles ? handles : L"";
  for (size_t start = 0;;) {
    const size_t separator = list.find(L'|', start);
    const std::wstring_view piece = list.substr(start, separator - start);
    if (!piece.empty()) locks.insert(nodeFromHandleText(std::wstring(piece).c_str())->GetHandle());
    if (separator == std::wstring_view::npos) break;
    start = separator + 1;
  }
  bridge.pickLocks = std::move(locks);
  bridge.pickToken = token;
  bridge.pickError = L"";
  bridge.pickSwallowing = false;
}
