// What must hold after every step of a session and after LibShutdown, checked on the plug-in's bridge
// (read through the interface that script reaches) and on the platform.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "scenario_run.h"

class NativeBridge;

// The module's bridge: the interface behind the script global is the bridge object itself, laid out as
// the plug-in's own header declares it (the module is built from the same sources).
const NativeBridge& loadedBridge();

// A broken invariant: its name is the same for every instance of the fault, so that shrinking keeps to it.
struct Violation {
  std::string invariant;
  std::string detail;
};

// After every step: nothing escaped a Windows callback; no native call into script is still counted;
// Escape checking is on unless a gesture escape is running, and none runs on a stopped bridge; scene redraw
// and the macro recorder are balanced (scene redraw may stay suspended for a posted COM completion); every
// posted flag that is set has its message in the queue; the clients and `stopped` agree, and so do the
// bridge's hook, handler and tracked windows with what the platform has installed. After LibShutdown: the
// bridge is stopped and empty. (What the platform still holds then, the runner checks for every run.)
class SessionInvariants : public RunObserver {
 public:
  // Throws std::runtime_error naming the first invariant broken, which fails the step.
  void stepDone(ScenarioRun& run, const Step& step) override;
  std::vector<std::string> shutDown(ScenarioRun& run) override;

  // The first invariant broken, if one was.
  const std::optional<Violation>& violation() const { return violation_; }
  // Steps that ran to their end.
  std::size_t stepsDone() const { return stepsDone_; }

 protected:
  // Keeps the first violation; the step that ends next fails with it.
  void noteViolation(const Violation& violation);

 private:
  std::optional<Violation> violation_;
  std::size_t stepsDone_ = 0;
};
