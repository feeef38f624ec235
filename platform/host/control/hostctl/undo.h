// Control of the host's undo history (theHold) for tests and the harness.
#pragma once

#include <hostsdk/api.h>

#include <string>
#include <vector>

namespace hostctl {

struct UndoEntry {
  std::wstring name;
  // The descriptions of the entry's restore records, in the order they were put.
  std::vector<std::wstring> records;
};

// The accepted entries, oldest first.
HOSTSDK_API std::vector<UndoEntry> undoHistory();
// Restores the newest entry (its records newest first) and moves it to the redo list; false when the
// history is empty.
HOSTSDK_API bool undo();
// Puts back the entry undone last; false when there is none. A new entry clears the redo list.
HOSTSDK_API bool redo();
// Empties the history and the redo list, closes every open hold without restoring it and ends every
// suspension.
HOSTSDK_API void clearUndo();

}  // namespace hostctl
