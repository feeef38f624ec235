// The classes every process of the layer has: the system windows' classes, the standard controls
// and the common controls.
#pragma once

#include <memory>

#include "window_class_table.h"

namespace win32::user {

// Registers a system window's class (its procedure is DefWindowProcW) and returns it.
std::shared_ptr<WindowClass> registerSystemClass(ClassTable& classes, LPCWSTR name);
void registerStandardClasses(ClassTable& classes);

} // namespace win32::user
