#include "end_checks.h"

#include <hostctl/host_ui.h>
#include <hostctl/macro_recorder_control.h>
#include <hostsdk/hostsdk.h>

#include "platform_support.h"

namespace {

void count(std::vector<std::string>& left, std::size_t number, const std::string& what) {
  if (number > 0) left.push_back("LibShutdown left " + std::to_string(number) + " " + what);
}

void balance(std::vector<std::string>& left, int depth, const std::string& what) {
  if (depth > 0) left.push_back("LibShutdown left " + what + " suspended " + std::to_string(depth) + " deep");
  if (depth < 0) left.push_back(what + " was enabled " + std::to_string(-depth) + " more times than suspended");
}

}  // namespace

std::vector<std::string> leftBehindAtShutdown(bool stoppedEarly) {
  std::vector<std::string> left;
  count(left,
        static_cast<std::size_t>(hostctl::notificationRegistrations(NOTIFY_PRE_ACTION_ITEM_EXECUTE) +
                                 hostctl::notificationRegistrations(NOTIFY_POST_ACTION_ITEM_EXECUTE)),
        "action notification registrations");
  const PlatformHoldings held = platformHoldings();
  count(left, held.hooks, "message hooks");
  count(left, held.subclasses, "window subclasses");
  count(left, held.exceptionHandlers, "vectored exception handlers");
  if (!stoppedEarly) count(left, held.queuedMessages, "messages in the queue");
  if (escape_enabled == 0) left.push_back("LibShutdown left the host's Escape checking of script off");
  balance(left, hostctl::sceneRedrawDisableDepth(), "scene redraw");
  if (GetCOREInterface()->GetMacroRecorder()) balance(left, hostctl::macroRecorderDisableDepth(), "the macro recorder");
  if (held.callbackEscapes > 0) {
    left.push_back(std::to_string(held.callbackEscapes) + " exceptions left a window, hook or enumeration callback");
  }
  return left;
}
