// What the pose services use of a Biped rig: the driver behind its root node, and the body parts they
// accept.
#pragma once

#include <hostsdk/hostsdk.h>

// The driver of the Biped whose root node is `root`, or null when root's transform controller is not a
// Biped's.
inline IBipDriver11* bipedDriverOf(INode* root) {
  return IBipDriver11::GetBipDriver11Interface(root->GetTMController());
}

// The legs: captured when legs are asked for, committed when the mask chooses them.
constexpr bool isLegPart(int partId) { return partId == BIPED_LEFT_LEG || partId == BIPED_RIGHT_LEG; }

// The spine and the body's vertical track: captured when legs are not asked for, always committed.
constexpr bool isSpinePart(int partId) { return partId == BIPED_SPINE || partId == BIPED_VERTICAL; }
