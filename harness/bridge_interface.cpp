#include "bridge_interface.h"

#include <hostctl/script_globals.h>

#include <stdexcept>

FPInterface* bridgeInterface() {
  Value* global = hostctl::readGlobal(L"VLXRNativeBridge");
  if (!global || !global->is_kind_of(&FPInterfaceValue_class)) {
    throw std::runtime_error("the script global VLXRNativeBridge is not an interface");
  }
  return static_cast<FPInterfaceValue*>(global)->interface();
}
