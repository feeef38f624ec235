#include <hostsdk/script/engine.h>

#include <hostsdk/script/globals.h>
#include <hostsdk/script/values.h>

#include <mutex>

#include "engine_reset.h"
#include "engine_lock.h"
#include "global_table.h"
#include "primitives.h"

int check_hostscript_interrupt = 0;
int escape_enabled = 1;
int HostScript_signals = 0;

namespace {

Value* trueValue() { return &true_value; }
Value* falseValue() { return &false_value; }
Value* undefinedValue() { return &undefined; }
Value* okValue() { return &ok; }

}  // namespace

// The constants are read-only system globals, so script cannot redefine true. An initialisation that
// fails part way leaves the engine uninitialised, so that the next call starts again.
void init_HostScript() {
  std::lock_guard hold(engineLock());
  if (!GlobalTable::create()) return;
  try {
    define_system_global_replace(L"true", trueValue, nullptr);
    define_system_global_replace(L"false", falseValue, nullptr);
    define_system_global_replace(L"undefined", undefinedValue, nullptr);
    define_system_global_replace(L"ok", okValue, nullptr);
    primitives::defineAll();
  } catch (...) {
    GlobalTable::destroy();
    throw;
  }
}

namespace engine {

void reset() {
  std::lock_guard hold(engineLock());
  GlobalTable::destroy();
  check_hostscript_interrupt = 0;
  escape_enabled = 1;
  HostScript_signals = 0;
}

}  // namespace engine
