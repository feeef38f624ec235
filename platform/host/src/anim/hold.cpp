#include <hostsdk/hold.h>

#include <memory>
#include <string>
#include <vector>

#include "hostctl/undo.h"

namespace {

struct RecordDeleter {
  void operator()(RestoreObj* record) const { delete record; }
};
using Record = std::unique_ptr<RestoreObj, RecordDeleter>;

struct Entry {
  std::wstring name;
  std::vector<Record> records;
};

// Declared before theHold so that it is still there while theHold is destroyed.
struct UndoState {
  std::vector<Record> pending;    // records of the open holds, oldest first
  std::vector<size_t> openHolds;  // for each open hold, the size of `pending` at its Begin
  int suspendDepth = 0;
  std::vector<Entry> history;   // oldest first
  std::vector<Entry> redoable;  // undone last at the back
};

UndoState state;

void restoreNewestFirst(std::vector<Record>& records, int isUndo) {
  for (auto record = records.rbegin(); record != records.rend(); ++record) (*record)->Restore(isUndo);
}

}  // namespace

Hold theHold;

RestoreObj::~RestoreObj() = default;
WStr RestoreObj::Description() { return {}; }

Hold::Hold() = default;
Hold::~Hold() { hostctl::clearUndo(); }

void Hold::Begin() { state.openHolds.push_back(state.pending.size()); }

void Hold::Accept(const MCHAR* name) {
  if (state.openHolds.empty()) return;
  state.openHolds.pop_back();
  if (!state.openHolds.empty() || state.pending.empty()) return;
  state.history.push_back({name ? name : L"", std::move(state.pending)});  // leaves pending empty
  state.redoable.clear();
}

void Hold::Cancel() {
  if (state.openHolds.empty()) return;
  size_t mark = state.openHolds.back();
  state.openHolds.pop_back();
  std::vector<Record> cancelled(std::make_move_iterator(state.pending.begin() + static_cast<std::ptrdiff_t>(mark)),
                                std::make_move_iterator(state.pending.end()));
  state.pending.resize(mark);
  restoreNewestFirst(cancelled, 0);
}

int Hold::Holding() { return !state.openHolds.empty() && state.suspendDepth == 0; }

void Hold::Put(RestoreObj* record) {
  Record owned(record);
  if (owned && Holding()) state.pending.push_back(std::move(owned));
}

void Hold::Suspend() { ++state.suspendDepth; }

void Hold::Resume() {
  if (state.suspendDepth > 0) --state.suspendDepth;
}

int Hold::IsSuspended() { return state.suspendDepth > 0; }

namespace hostctl {

std::vector<UndoEntry> undoHistory() {
  std::vector<UndoEntry> entries;
  for (const Entry& entry : state.history) {
    UndoEntry listed{entry.name, {}};
    for (const Record& record : entry.records) listed.records.emplace_back(record->Description().data());
    entries.push_back(std::move(listed));
  }
  return entries;
}

bool undo() {
  if (state.history.empty()) return false;
  Entry entry = std::move(state.history.back());
  state.history.pop_back();
  restoreNewestFirst(entry.records, 1);
  state.redoable.push_back(std::move(entry));
  return true;
}

bool redo() {
  if (state.redoable.empty()) return false;
  Entry entry = std::move(state.redoable.back());
  state.redoable.pop_back();
  for (Record& record : entry.records) record->Redo();
  state.history.push_back(std::move(entry));
  return true;
}

void clearUndo() {
  // The records are deleted on return, once the state is reset: a record's destructor sees no
  // open hold.
  std::vector<Record> pending = std::move(state.pending);
  std::vector<Entry> history = std::move(state.history);
  std::vector<Entry> redoable = std::move(state.redoable);
  state = UndoState();
}

}  // namespace hostctl
