// The host's command mode: what a click in a viewport currently does (select, move, pick, ...).
#pragma once

#include "hostsdk/api.h"
#include "hostsdk/heap.h"

class HOSTSDK_API CommandMode : public HostHeapOperators {
 public:
  virtual ~CommandMode();
  // The mode's class number, shared by every mode of the same kind.
  virtual int Class() = 0;
};
