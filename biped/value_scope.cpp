#include "biped/value_scope.h"

#include <windows.h>

Value* ValueScope::result(Value* value) {
  static_cast<HostScript_TLS*>(TlsGetValue(thread_locals_index))->current_result = value;
  return value;
}
