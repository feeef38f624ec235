#include "controller/script_call_frame.h"

namespace {

// Frames nest strictly on each thread; the outermost one holds the values the thread had outside them all.
thread_local ScriptCallFrame* outermostFrame = nullptr;
// While set, a closing frame leaves Escape checking at 0 instead of giving back what it found.
thread_local bool escapeHeldOff = false;

// Thirteen pointer-sized fields and two 32-bit ones. A field added to the thread state would go unsaved.
static_assert(sizeof(HostScript_TLS) == 13 * sizeof(void*) + 2 * sizeof(int));

// The evaluation context that a nested script call can leave changed: all fifteen fields of the thread state,
// the current locals frame and the current result among them.
void copyEvaluationContext(const HostScript_TLS& from, HostScript_TLS& to) {
  to.current_locals_frame = from.current_locals_frame;
  to.current_result = from.current_result;
  to.current_frame_value = from.current_frame_value;
  to.current_plugin = from.current_plugin;
  to.current_struct = from.current_struct;
  to.current_container = from.current_container;
  to.current_controller = from.current_controller;
  to.current_prop = from.current_prop;
  to.source_file = from.source_file;
  to.current_code_frame = from.current_code_frame;
  to.current_scan_frame = from.current_scan_frame;
  to.current_call_context = from.current_call_context;
  to.error_handler_frame = from.error_handler_frame;
  to.source_pos = from.source_pos;
  to.eval_depth = from.eval_depth;
}

}  // namespace

ScriptCallFrame::ScriptCallFrame(HostScript_TLS& thread)
    : savedInterruptCheck_(check_hostscript_interrupt),
      savedEscapeEnabled_(escape_enabled),
      savedSignals_(HostScript_signals),
      thread_(thread) {
  copyEvaluationContext(thread_, saved_);
  check_hostscript_interrupt = 0;
  escape_enabled = 0;
  HostScript_signals = 0;
  savedValues_ = {saved_.current_result,    saved_.current_frame_value, saved_.current_plugin, saved_.current_struct,
                  saved_.current_container, saved_.current_controller,  saved_.current_prop,   saved_.source_file};
  savedValuesFrame_ = {saved_.current_locals_frame, savedValueCount, savedValues_.data()};
  thread_.current_locals_frame = &savedValuesFrame_;
  if (!outermostFrame) outermostFrame = this;
}

ScriptCallFrame::~ScriptCallFrame() {
  if (outermostFrame == this) outermostFrame = nullptr;
  HostScript_signals |= savedSignals_;
  check_hostscript_interrupt = savedInterruptCheck_;
  escape_enabled = escapeHeldOff ? 0 : savedEscapeEnabled_;
  copyEvaluationContext(saved_, thread_);
}

int ScriptCallFrame::holdEscapeOff() {
  const int outside = outermostFrame ? outermostFrame->savedEscapeEnabled_ : escape_enabled;
  escapeHeldOff = true;
  escape_enabled = 0;
  return outside;
}

void ScriptCallFrame::releaseEscape(int value) {
  escapeHeldOff = false;
  if (outermostFrame)
    outermostFrame->savedEscapeEnabled_ = value;
  else
    escape_enabled = value;
}
