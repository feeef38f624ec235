// The listing that the host's script engine gives for a published interface.
#pragma once

#include <hostsdk/hostsdk.h>

#include <ostream>

void printInterface(std::ostream& out, FPInterfaceDesc& desc);
void printClassDesc(std::ostream& out, int index, ClassDesc& desc);
