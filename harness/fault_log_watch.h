// The plug-in's fault log in a private, fresh temporary folder for one scenario run: the folder is
// made and given to the process as its temporary folder at the start, and removed at the end; the lines
// the plug-in appends are read after each step.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "temporary_folder.h"

class FaultLogWatch {
 public:
  FaultLogWatch();
  ~FaultLogWatch();
  FaultLogWatch(const FaultLogWatch&) = delete;
  FaultLogWatch& operator=(const FaultLogWatch&) = delete;

  // The lines appended since the last call, as UTF-8 without the byte-order mark and line breaks, with
  // the tick count that begins each line shown as [t], so that transcripts do not depend on the clock.
  std::vector<std::string> newLines();

 private:
  TemporaryFolder folder_;
  std::size_t read_ = 0;
};
