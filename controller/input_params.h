// The parameter block "main" of the controller: its id, where the controller keeps it, and its parameters.
#pragma once

#include <hostsdk/hostsdk.h>

inline constexpr BlockID inputBlockId = 0;
// The controller's reference index of the block.
inline constexpr int inputBlockReference = 0;

enum InputParam : ParamID {
  cachedTMParam = 0,
  displayOffsetParam = 1,
  guideFractionParam = 2,
  spineBlendParam = 3,
  slotParam = 4,
  ownerTokenParam = 5,
  ownerRootParam = 6,
};
