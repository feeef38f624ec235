// What a plug-in must not leave behind once LibShutdown has run: the runner checks it at the end of every
// scenario.
#pragma once

#include <string>
#include <vector>

// Each thing left behind, as the text of a failed expectation ("LibShutdown left ..."): host action
// notification registrations, message hooks, subclasses, vectored exception handlers, messages in the
// queue (unless the run stopped early: the stopped step's own input may still wait there), the host's
// Escape checking of script switched off, scene redraw or the macro recorder suspended (or enabled more
// often than suspended), and exceptions that left a callback during the run.
std::vector<std::string> leftBehindAtShutdown(bool stoppedEarly);
