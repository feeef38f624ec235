// The engine's singletons: static objects, never collected.
#include <hostsdk/script/values.h>

Boolean true_value(true);
Boolean false_value(false);
Undefined undefined;
Ok ok;

std::wstring Boolean::to_display_string() { return truth_ ? L"true" : L"false"; }

std::wstring Undefined::to_display_string() { return L"undefined"; }

std::wstring Ok::to_display_string() { return L"OK"; }
