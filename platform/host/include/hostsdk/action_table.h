// The host's action tables: the commands of its user interface with their keyboard accelerators.
#pragma once

#include <windows.h>

#include "hostsdk/heap.h"

typedef DWORD ActionTableId;

class HOSTSDK_API ActionTable : public HostHeapOperators {
 public:
  virtual ~ActionTable();
  virtual ActionTableId GetId() = 0;
  // The table's keyboard accelerators, or null when it has none.
  virtual HACCEL GetHAccel() = 0;
};

class HOSTSDK_API IActionManager : public HostHeapOperators {
 public:
  virtual ~IActionManager();
  // The table with `id`, or null when there is none.
  virtual ActionTable* FindTable(ActionTableId id) = 0;
};

// Nonzero while the host's keyboard accelerators are enabled (a text field with the focus disables them).
HOSTSDK_API BOOL AcceleratorsEnabled();
