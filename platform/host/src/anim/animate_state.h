// Animate mode back to its state at start (off, not suspended): part of a scene reset.
#pragma once

namespace animcore {

void resetAnimateMode();

}  // namespace animcore
