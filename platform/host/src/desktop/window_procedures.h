// Which window procedure each class that the host desktop registers gets.
#pragma once

#include <windows.h>

namespace hostdesktop {

// The track bars and the viewports have procedures of their own; every other class keeps fonts and
// nothing more. Each records the input it receives (hostctl/host_inputs.h). Names compare exactly: a
// class spelt otherwise is not the host's.
WNDPROC procedureOf(const wchar_t* className);

}  // namespace hostdesktop
