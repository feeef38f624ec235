// Nodes the core interface keeps by animatable handle rather than by pointer, so that a node deleted
// meanwhile is never handed out.
#pragma once

#include <hostsdk/node.h>

namespace coreinterface {

// The node that was given `handle`, or null once it is deleted. Handles are never given twice, so a
// live animatable under a handle taken from a node is that node.
inline INode* liveNode(AnimHandle handle) { return static_cast<INode*>(Animatable::GetAnimByHandle(handle)); }

}  // namespace coreinterface
