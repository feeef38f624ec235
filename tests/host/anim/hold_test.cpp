#include <hostsdk/hold.h>

#include <algorithm>
#include <string>
#include <vector>

#include "anim_testing.h"
#include "hostctl/undo.h"

namespace {

// A record of one step, writing what happens to it into a shared journal.
class JournalRecord : public RestoreObj {
 public:
  JournalRecord(std::vector<std::wstring>& journal, std::wstring name) : journal_(journal), name_(std::move(name)) {}
  ~JournalRecord() override { journal_.push_back(L"delete " + name_); }
  void Restore(int isUndo) override { journal_.push_back((isUndo ? L"undo " : L"cancel ") + name_); }
  void Redo() override { journal_.push_back(L"redo " + name_); }
  WStr Description() override { return WStr(name_.c_str()); }

 private:
  std::vector<std::wstring>& journal_;
  std::wstring name_;
};

std::vector<std::wstring> sorted(std::vector<std::wstring> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

class UndoHistory : public AnimTest {
 protected:
  void put(const wchar_t* name) { theHold.Put(new JournalRecord(journal, name)); }
  std::vector<std::wstring> journal;
};

TEST_F(UndoHistory, RecordsOnlyWhileHoldingAndNotSuspended) {
  put(L"outside");
  EXPECT_EQ(std::vector<std::wstring>{L"delete outside"}, journal);
  EXPECT_FALSE(theHold.Holding());

  theHold.Begin();
  EXPECT_TRUE(theHold.Holding());
  put(L"kept");
  theHold.Suspend();
  theHold.Suspend();
  EXPECT_TRUE(theHold.IsSuspended());
  EXPECT_FALSE(theHold.Holding());
  put(L"suspended");
  theHold.Resume();
  put(L"still suspended");
  theHold.Resume();
  EXPECT_FALSE(theHold.IsSuspended());
  put(L"resumed");
  theHold.Accept(L"Edit");

  auto history = hostctl::undoHistory();
  ASSERT_EQ(1u, history.size());
  EXPECT_EQ(L"Edit", history[0].name);
  EXPECT_EQ((std::vector<std::wstring>{L"kept", L"resumed"}), history[0].records);
}

TEST_F(UndoHistory, NestedHoldsMakeOneEntryAndEmptyOnesNone) {
  theHold.Begin();
  put(L"a");
  theHold.Begin();
  put(L"b");
  theHold.Accept(L"inner");
  EXPECT_TRUE(hostctl::undoHistory().empty());
  theHold.Accept(L"outer");
  theHold.Begin();
  theHold.Accept(L"nothing");
  theHold.Accept(L"no hold open");

  auto history = hostctl::undoHistory();
  ASSERT_EQ(1u, history.size());
  EXPECT_EQ(L"outer", history[0].name);
  EXPECT_EQ((std::vector<std::wstring>{L"a", L"b"}), history[0].records);
}

TEST_F(UndoHistory, CancelRestoresNewestFirstAndOnlyTheInnermostHold) {
  theHold.Begin();
  put(L"a");
  theHold.Begin();
  put(L"b");
  put(L"c");
  theHold.Cancel();
  ASSERT_EQ(4u, journal.size());
  EXPECT_EQ((std::vector<std::wstring>{L"cancel c", L"cancel b"}),
            std::vector<std::wstring>(journal.begin(), journal.begin() + 2));
  EXPECT_EQ((std::vector<std::wstring>{L"delete b", L"delete c"}), sorted({journal.begin() + 2, journal.end()}));
  theHold.Accept(L"kept");
  auto history = hostctl::undoHistory();
  ASSERT_EQ(1u, history.size());
  EXPECT_EQ(std::vector<std::wstring>{L"a"}, history[0].records);
}

TEST_F(UndoHistory, UndoAndRedoWalkTheEntries) {
  for (const wchar_t* name : {L"first", L"second"}) {
    theHold.Begin();
    put((std::wstring(name) + L".1").c_str());
    put((std::wstring(name) + L".2").c_str());
    theHold.Accept(name);
  }
  ASSERT_TRUE(hostctl::undo());
  EXPECT_EQ((std::vector<std::wstring>{L"undo second.2", L"undo second.1"}), journal);
  EXPECT_EQ(1u, hostctl::undoHistory().size());
  journal.clear();
  ASSERT_TRUE(hostctl::redo());
  EXPECT_EQ((std::vector<std::wstring>{L"redo second.1", L"redo second.2"}), journal);
  EXPECT_FALSE(hostctl::redo());

  ASSERT_TRUE(hostctl::undo());
  ASSERT_TRUE(hostctl::undo());
  EXPECT_FALSE(hostctl::undo());
  // A new entry ends what could be redone.
  theHold.Begin();
  put(L"third");
  journal.clear();
  theHold.Accept(L"third");
  EXPECT_EQ((std::vector<std::wstring>{L"delete first.1", L"delete first.2", L"delete second.1", L"delete second.2"}),
            sorted(journal));
  EXPECT_FALSE(hostctl::redo());
}

}  // namespace
