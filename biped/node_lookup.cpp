#include "biped/node_lookup.h"

#include <windows.h>

#include <cstdlib>

INode* sceneNodeByHandle(AnimHandle handle) {
  Animatable* found = Animatable::GetAnimByHandle(handle);
  return found && found->SuperClassID() == BASENODE_CLASS_ID ? static_cast<INode*>(found) : nullptr;
}

INode* nodeFromHandleText(const MCHAR* text) {
  INode* node = sceneNodeByHandle(static_cast<AnimHandle>(_wcstoui64(text ? text : L"", nullptr, 10)));
  if (!node) throw RuntimeError(L"C++ bridge native node unavailable");
  return node;
}
