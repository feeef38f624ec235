#include "biped/node_lookup.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>

namespace {

// Nineteen decimal digits always fit in 64 bits; a twentieth may not.
constexpr int digitsThatFit = 19;

bool isAsciiDigit(MCHAR character) { return character >= L'0' && character <= L'9'; }

}  // namespace

INode* sceneNodeByHandle(AnimHandle handle) {
  Animatable* found = Animatable::GetAnimByHandle(handle);
  return found && found->SuperClassID() == BASENODE_CLASS_ID ? static_cast<INode*>(found) : nullptr;
}

// A text that begins with a few ASCII digits followed by an ASCII character that is no digit (a
// separator, the end) is read here; anything else (blanks, a sign, a long number that may overflow, a
// digit of another script that the run time may accept) is left to _wcstoui64, which reads it the same
// way wherever it lies.
AnimHandle handleFromText(const MCHAR* text) {
  if (!text) text = L"";
  std::uint64_t handle = 0;
  int digits = 0;
  for (; digits < digitsThatFit && isAsciiDigit(text[digits]); ++digits)
    handle = handle * 10 + static_cast<std::uint64_t>(text[digits] - L'0');
  const MCHAR next = text[digits];
  if (digits == 0 || isAsciiDigit(next) || static_cast<unsigned>(next) >= 0x80) return _wcstoui64(text, nullptr, 10);
  return static_cast<AnimHandle>(handle);
}

INode* nodeFromHandleText(const MCHAR* text) {
  INode* node = sceneNodeByHandle(handleFromText(text));
  if (!node) throw RuntimeError(L"C++ bridge native node unavailable");
  return node;
}
