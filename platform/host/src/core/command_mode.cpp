#include "core/command_mode_state.h"

#include "hostctl/host_ui.h"

namespace {

class HostCommandMode : public CommandMode {
 public:
  int Class() override { return classNumber; }

  int classNumber = 0;
};

struct CommandModeState {
  HostCommandMode mode;
  bool present = false;
};

// Never destroyed: modules reach the core interface while the process exits.
CommandModeState& state() {
  static auto* const instance = new CommandModeState;
  return *instance;
}

}  // namespace

CommandMode::~CommandMode() = default;

namespace commandmode {

CommandMode* current() { return state().present ? &state().mode : nullptr; }

void reset() { state().present = false; }

}  // namespace commandmode

namespace hostctl {

void setCommandMode(int classNumber) {
  state().mode.classNumber = classNumber;
  state().present = true;
}

void clearCommandMode() { state().present = false; }

}  // namespace hostctl
