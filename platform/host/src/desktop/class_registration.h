// One window class registered by the host desktop, unregistered again when the object goes.
#pragma once

#include <windows.h>

#include <string>

namespace hostdesktop {

class ClassRegistration {
 public:
  // Registers a class with `procedure`, which keeps fonts as the font-keeping procedure does (in the
  // extra bytes it needs); throws std::runtime_error when that fails.
  ClassRegistration(const wchar_t* name, WNDPROC procedure, HINSTANCE instance);
  ~ClassRegistration();

  ClassRegistration(const ClassRegistration&) = delete;
  ClassRegistration& operator=(const ClassRegistration&) = delete;

  const std::wstring& name() const { return name_; }

 private:
  std::wstring name_;
  HINSTANCE instance_;
};

}  // namespace hostdesktop
