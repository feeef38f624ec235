// The scene's own bookkeeping of its nodes, for the node class.
#pragma once

#include <hostsdk/node.h>

namespace animcore {

// Counts an InvalidateTM of a node of the scene (control API: hostctl::invalidateCount).
void countInvalidation(INode* node);

}  // namespace animcore
