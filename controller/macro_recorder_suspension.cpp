#include "controller/macro_recorder_suspension.h"

#include <hostsdk/hostsdk.h>

namespace {

MacroRecorder* hostMacroRecorder() {
  Interface* core = GetCOREInterface();
  return core ? core->GetMacroRecorder() : nullptr;
}

}  // namespace

MacroRecorderSuspension::MacroRecorderSuspension() {
  if (MacroRecorder* recorder = hostMacroRecorder()) {
    recorder->Disable();
    disabled_ = true;
  }
}

MacroRecorderSuspension::~MacroRecorderSuspension() {
  if (!disabled_) return;
  if (MacroRecorder* recorder = hostMacroRecorder()) recorder->Enable();
}
