// The host's macro recorder, which turns what the user does into script text.
#pragma once

#include "hostsdk/heap.h"
#include "hostsdk/types.h"

// Disable and Enable nest: recording resumes once every Disable has had its Enable. An Enable without a
// Disable is ignored.
class HOSTSDK_API MacroRecorder : public HostHeapOperators {
 public:
  virtual ~MacroRecorder();
  virtual void Disable() = 0;
  virtual void Enable() = 0;
  virtual BOOL Enabled() = 0;
};
