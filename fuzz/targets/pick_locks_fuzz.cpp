// SetPickLocks on any token and any handle text, against what the text means: pieces between "|" read as
// decimal animatable handles; the call succeeds exactly when every non-empty piece is a scene node's
// handle (or when the token is the one in force, which reads nothing), and the token is then in force.
// A press on the first plain node, which the locks may name, runs the pick filter after each call.
#include <hostsdk/hostsdk.h>
#include <win32_input.h>

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "fuzz_host.h"

namespace {

constexpr const wchar_t* nodeUnavailable = L"C++ bridge native node unavailable";

// Whether each non-empty piece of the list names a scene node, read as the host's C run time reads a
// decimal number.
bool namesSceneNodes(const std::wstring& handles) {
  for (size_t start = 0;;) {
    const size_t bar = handles.find(L'|', start);
    const std::wstring piece = handles.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start);
    if (!piece.empty()) {
      Animatable* found = Animatable::GetAnimByHandle(static_cast<AnimHandle>(_wcstoui64(piece.c_str(), nullptr, 10)));
      if (!found || found->SuperClassID() != 1) return false;
    }
    if (bar == std::wstring::npos) return true;
    start = bar + 1;
  }
}

POINT screenPoint(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  return point;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHost& host = FuzzHost::get();
  const std::vector<std::string> input = fields(std::string(reinterpret_cast<const char*>(data), size), 2);
  const std::wstring token = wideText(input[0]);
  const std::wstring handles = wideText(input[1]);

  const std::wstring tokenBefore = host.textProperty(L"PickToken");
  ScopedValueLocals arguments(2);
  arguments[0] = new String(token.c_str());
  arguments[1] = new String(handles.c_str());
  const FuzzHost::Outcome outcome = host.call(L"SetPickLocks", {arguments[0], arguments[1]});
  const bool accepted = token == tokenBefore || namesSceneNodes(handles);
  require(!outcome.error == accepted, "SetPickLocks to fail exactly when a piece names no scene node");
  require(!outcome.error || *outcome.error == nodeUnavailable, "the node-unavailable error and no other");
  require(host.textProperty(L"PickToken") == (outcome.error ? tokenBefore : token), "the token in force");

  const HWND viewport = host.ui().viewports[0];
  win32ctl::mouseDown(win32ctl::MouseButton::Left, screenPoint(viewport, 50, 50));
  host.pump();
  win32ctl::mouseMove(screenPoint(viewport, 60, 60));
  host.pump();
  win32ctl::mouseUp(win32ctl::MouseButton::Left, screenPoint(viewport, 60, 60));
  host.pump();
  require(host.textProperty(L"PickError").empty(), "the pick filter to judge the press without failing");
  host.collectGarbage();
  return 0;
}
