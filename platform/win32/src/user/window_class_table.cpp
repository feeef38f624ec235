// Class registrations: one per (name, instance), names compared without case, the same atom for a
// name however often it is registered.
#include "window_class_table.h"

#include <algorithm>
#include <cwctype>

namespace win32::user {

std::wstring foldCase(const std::wstring& text) {
  std::wstring folded = text;
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); });
  return folded;
}

bool ClassTable::matches(const WindowClass& windowClass, NameOrAtom name) const {
  if (IS_INTRESOURCE(name)) {
    return windowClass.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
  }
  return foldCase(windowClass.name) == foldCase(name);
}

std::shared_ptr<WindowClass> ClassTable::findExact(NameOrAtom name, HINSTANCE instance) const {
  for (const auto& windowClass : classes_) {
    if (windowClass->instance == instance && matches(*windowClass, name)) {
      return windowClass;
    }
  }
  return nullptr;
}

std::shared_ptr<WindowClass> ClassTable::findForCreation(NameOrAtom name, HINSTANCE instance) const {
  if (auto own = findExact(name, instance)) {
    return own;
  }
  for (const auto& windowClass : classes_) {
    if (matches(*windowClass, name)) {
      return windowClass;
    }
  }
  return nullptr;
}

ATOM ClassTable::add(WindowClass windowClass) {
  auto [entry, inserted] = atoms_.try_emplace(foldCase(windowClass.name), Atom{nextAtom_, windowClass.name});
  if (inserted) {
    ++nextAtom_;
  }
  const ATOM atom = entry->second.value;
  windowClass.atom = atom;
  windowClass.name = entry->second.name;
  classes_.push_back(std::make_shared<WindowClass>(std::move(windowClass)));
  return atom;
}

void ClassTable::remove(const std::shared_ptr<WindowClass>& windowClass) {
  std::erase(classes_, windowClass);
}

void ClassTable::removeApplicationClasses() {
  std::erase_if(classes_, [](const auto& windowClass) { return !windowClass->standard; });
}

} // namespace win32::user
