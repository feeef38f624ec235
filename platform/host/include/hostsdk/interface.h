// The host's core interface: the application as a plug-in sees it.
#pragma once

#include "hostsdk/heap.h"
#include "hostsdk/macro_recorder.h"

class HOSTSDK_API Interface : public MaxHeapOperators {
 public:
  virtual ~Interface();
  // The macro recorder, or null when the host has none.
  virtual MacroRecorder* GetMacroRecorder() = 0;
};

// The host's core interface; it exists for the whole life of the process.
HOSTSDK_API Interface* GetCOREInterface();
