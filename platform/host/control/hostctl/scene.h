// Control of the host's scene for tests and the harness: making, finding and deleting nodes.
#pragma once

#include <hostsdk/node.h>

#include <vector>

namespace hostctl {

// A new top-level node (parent null) or child of parent, driven by a new host position/rotation/scale
// controller. Node handle numbers count up from 1.
HOSTSDK_API INode* createNode(const MCHAR* name, INode* parent = nullptr);
// The same, driven by controller; null makes a node without controller.
HOSTSDK_API INode* createNode(const MCHAR* name, INode* parent, Control* controller);
// Deletes the node (its controller too when nothing else needs it); its children move to the top.
HOSTSDK_API void deleteNode(INode* node);
// The first node made with that name (compared exactly), or null.
HOSTSDK_API INode* findNode(const MCHAR* name);
// The nodes of the scene in the order they were made.
HOSTSDK_API std::vector<INode*> allNodes();
// How often InvalidateTM was called on the node.
HOSTSDK_API int invalidateCount(INode* node);

// Back to an empty scene as at start: every node deleted, node handle numbers from 1 again, the undo
// history cleared, animate mode off and not suspended, reference messages flowing, no CreateInstance
// failure pending. resetHost does this too.
HOSTSDK_API void resetScene();

}  // namespace hostctl
