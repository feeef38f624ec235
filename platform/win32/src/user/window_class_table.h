// Registered window classes and the atoms of their names.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include <win32/user.h>

namespace win32::user {

struct WindowClass {
  std::wstring name;  // spelled as the name's first registration; lookups ignore case
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC procedure = nullptr;
  int windowExtraBytes = 0;
  HINSTANCE instance = nullptr;
  HBRUSH background = nullptr;
  bool standard = false;  // registered by the layer in every process; never unregistered
  std::size_t windowCount = 0;
};

class ClassTable {
 public:
  // A class name, or an atom passed as MAKEINTATOM.
  using NameOrAtom = LPCWSTR;

  // The class registered under this name for this instance.
  std::shared_ptr<WindowClass> findExact(NameOrAtom name, HINSTANCE instance) const;
  // The class CreateWindowExW uses: the instance's own, else the earliest registration of the name.
  std::shared_ptr<WindowClass> findForCreation(NameOrAtom name, HINSTANCE instance) const;

  // Registers the class (the caller has checked for duplicates) and returns its name's atom.
  ATOM add(WindowClass windowClass);
  void remove(const std::shared_ptr<WindowClass>& windowClass);
  void removeApplicationClasses();

 private:
  bool matches(const WindowClass& windowClass, NameOrAtom name) const;

  std::vector<std::shared_ptr<WindowClass>> classes_;
  struct Atom {
    ATOM value;
    std::wstring name;  // the spelling of the first registration
  };
  std::map<std::wstring, Atom> atoms_;  // by lower-case name; atoms outlive their classes
  ATOM nextAtom_ = 0xC000;
};

std::wstring foldCase(const std::wstring& text);

} // namespace win32::user
