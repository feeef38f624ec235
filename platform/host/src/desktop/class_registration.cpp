#include "desktop/class_registration.h"

#include <stdexcept>

#include "desktop/font_keeping_window.h"
#include "narrow_text.h"

namespace hostdesktop {

ClassRegistration::ClassRegistration(const wchar_t* name, WNDPROC procedure, HINSTANCE instance)
    : name_(name), instance_(instance) {
  WNDCLASSW windowClass{};
  windowClass.style = CS_GLOBALCLASS | CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.cbWndExtra = fontKeepingExtraBytes;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = name;
  if (!RegisterClassW(&windowClass)) {
    throw std::runtime_error("the host desktop cannot register the window class " + narrowText(name));
  }
}

ClassRegistration::~ClassRegistration() { UnregisterClassW(name_.c_str(), instance_); }

}  // namespace hostdesktop
