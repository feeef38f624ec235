// The undo system: edits put restore records into theHold while it is holding, and an accepted
// hold becomes one named entry of the undo history.
#pragma once

#include "hostsdk/heap.h"
#include "hostsdk/types.h"
#include "hostsdk/wstr.h"

class HOSTSDK_API RestoreObj : public HostHeapOperators {
 public:
  virtual ~RestoreObj();
  // Puts back the state from before the edit. isUndo is nonzero for an undo, which must remember
  // the state it replaces for Redo, and zero when a cancelled hold is rolled back.
  virtual void Restore(int isUndo) = 0;
  // Puts back the state an undo replaced.
  virtual void Redo() = 0;
  virtual WStr Description();
};

class HOSTSDK_API Hold {
 public:
  Hold();
  ~Hold();
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

  // Opens a hold; holds nest, and only the outermost Accept makes a history entry.
  void Begin();
  // Closes the innermost hold, keeping its records; the outermost one becomes the history entry
  // `name` (none when it holds no record).
  void Accept(const MCHAR* name);
  // Closes the innermost hold, restoring and discarding the records put since its Begin.
  void Cancel();
  // Nonzero while a hold is open and not suspended: the time to Put records.
  int Holding();
  // Takes ownership of record: it is kept while Holding(), and deleted at once otherwise.
  void Put(RestoreObj* record);
  // Suspend and resume recording, nested.
  void Suspend();
  void Resume();
  int IsSuspended();
};

extern HOSTSDK_API Hold theHold;
