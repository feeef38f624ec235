// The listing that the host's script engine gives for a published interface, as text or as JSON lines
// (one object per interface, property, function and class).
#pragma once

#include <hostsdk/hostsdk.h>

#include <ostream>

// The name of a published type code: integer, boolean, string, void, value, HWND, ...
const char* typeName(ParamType2 type);
void printInterface(std::ostream& out, FPInterfaceDesc& desc);
void printClassDesc(std::ostream& out, int index, ClassDesc& desc);
void printInterfaceJson(std::ostream& out, FPInterfaceDesc& desc);
void printClassDescJson(std::ostream& out, int index, ClassDesc& desc);
