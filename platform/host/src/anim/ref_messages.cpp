#include "anim/ref_messages.h"

#include <hostsdk/reference.h>

namespace {

int disableDepth = 0;

}  // namespace

void DisableRefMsgs() { ++disableDepth; }

void EnableRefMsgs() {
  if (disableDepth > 0) --disableDepth;
}

namespace animcore {

bool refMessagesDisabled() { return disableDepth > 0; }
void enableRefMessagesFully() { disableDepth = 0; }

}  // namespace animcore
