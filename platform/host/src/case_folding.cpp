#include "case_folding.h"

MCHAR foldCase(MCHAR unit) { return unit >= L'A' && unit <= L'Z' ? static_cast<MCHAR>(unit - L'A' + L'a') : unit; }

std::wstring foldedText(const MCHAR* text) {
  std::wstring folded;
  for (; text && *text; ++text) folded += foldCase(*text);
  return folded;
}

bool sameNameIgnoringCase(const MCHAR* a, const MCHAR* b) {
  if (!a) a = L"";
  if (!b) b = L"";
  for (; *a && foldCase(*a) == foldCase(*b); ++a, ++b) {
  }
  return foldCase(*a) == foldCase(*b);
}
