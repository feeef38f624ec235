// The bits of CompatMask: compatibility switches of the message hook and the subclass observation.
#pragma once

namespace compat {
inline constexpr int shortcutGate = 0x01;
inline constexpr int gestureBySelection = 0x02;
inline constexpr int wrapComFrames = 0x04;
inline constexpr int enforcePickLocks = 0x08;
inline constexpr int redrawAtCurrentTime = 0x10;
inline constexpr int redrawAtCompatTime = 0x20;
inline constexpr int gestureByCompatGesture = 0x40;
}  // namespace compat
