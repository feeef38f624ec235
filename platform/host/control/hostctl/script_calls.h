// Calls into published interfaces made the way script makes them: by name, with script values
// converted by the declared type codes, results converted back.
#pragma once

#include <hostsdk/hostsdk.h>

#include <initializer_list>
#include <vector>

#include "hostctl/script_globals.h"

namespace hostctl {

// Calls the function `name` (case-insensitive) of the interface's descriptor with exactly the arguments
// given. Each argument is converted by its declared type: TYPE_INT to_int, TYPE_BOOL to_bool, TYPE_STRING
// to_string, TYPE_FLOAT to_float, TYPE_HWND to_hwnd, TYPE_VALUE the value itself (also for arguments past
// the declared ones). The result converts back by the type it was loaded with: TYPE_INT an Integer,
// TYPE_BOOL true_value or false_value, TYPE_STRING a new String, TYPE_FLOAT a Float, TYPE_HWND an
// IntegerPtr, TYPE_VALUE the value (undefined for null), TYPE_VOID ok. The arguments stay rooted during
// the call; the result is not rooted.
// Throws RuntimeError for a null interface, an unknown name, a type code without conversion and a status
// other than FPS_OK; a value that does not convert throws ConversionError; exceptions from the call pass
// through unchanged.
HOSTSDK_API Value* callFunction(FPInterface* fpi, const MCHAR* name, std::initializer_list<Value*> args);

// Calls the function `name` as a script call does: with another number of arguments than the function
// declares it raises ArgCountError ("Wrong number of arguments: Interface.Function takes 1, got 0") and
// the interface is not called; otherwise as callFunction.
HOSTSDK_API Value* callFromScript(FPInterface* fpi, const MCHAR* name, const std::vector<Value*>& args);

// Reads or writes the property `name` (case-insensitive) with the same conversions; writing a read-only
// property throws RuntimeError.
HOSTSDK_API Value* getProperty(FPInterface* fpi, const MCHAR* name);
HOSTSDK_API void setProperty(FPInterface* fpi, const MCHAR* name, Value* value);

// Invokes function `id` with these arguments as they are; script values in TYPE_VALUE arguments stay
// rooted during the call. A null interface throws RuntimeError.
HOSTSDK_API FPStatus invokeById(FPInterface* fpi, FunctionID id, FPValue& result, std::vector<FPValue> args);

}  // namespace hostctl
