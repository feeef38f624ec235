#include <hostsdk/script/value.h>

#include <hostsdk/geometry.h>
#include <hostsdk/script/errors.h>

Value::~Value() = default;

Value* Value::eval() { return this; }

Value* Value::apply(Value**, int, CallContext*) { throw TypeError(this); }

int Value::to_int() { throw ConversionError(this, L"Integer"); }
float Value::to_float() { throw ConversionError(this, L"Float"); }
BOOL Value::to_bool() { throw ConversionError(this, L"Boolean"); }
const MCHAR* Value::to_string() { throw ConversionError(this, L"String"); }
INT_PTR Value::to_intptr() { throw ConversionError(this, L"IntegerPtr"); }
HWND Value::to_hwnd() { throw ConversionError(this, L"HWND"); }
Matrix3 Value::to_matrix3() { throw ConversionError(this, L"Matrix3"); }
INode* Value::to_node() { throw ConversionError(this, L"MAXNode"); }
Control* Value::to_controller() { throw ConversionError(this, L"Controller"); }

std::wstring Value::to_display_string() { return std::wstring(L"<") + tag()->name() + L">"; }
