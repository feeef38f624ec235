// The font records of the apply passes: whatever order the controls come in and however often one is
// recorded, the settled records are in ascending handle order, one per control, with its latest font.
#include <gtest/gtest.h>

#include <vector>

#include "fonts/previous_fonts.h"

namespace {

HWND window(int number) { return reinterpret_cast<HWND>(static_cast<INT_PTR>(number)); }
HFONT font(int number) { return reinterpret_cast<HFONT>(static_cast<INT_PTR>(number)); }

struct Record {
  int window;
  int font;
  bool operator==(const Record&) const = default;
};

std::vector<Record> settledRecords(const PreviousFonts& records) {
  std::vector<Record> settled;
  for (const PreviousFont& entry : records)
    settled.push_back({static_cast<int>(reinterpret_cast<INT_PTR>(entry.window)),
                       static_cast<int>(reinterpret_cast<INT_PTR>(entry.font))});
  return settled;
}

struct PassesCase {
  const char* name;
  std::vector<std::vector<Record>> passes;
  std::vector<Record> settled;
};

TEST(PreviousFonts, PassesSettleInHandleOrderWithTheLatestFontOfEachControl) {
  const std::vector<PassesCase> cases{
      {"one pass in order", {{{1, 10}, {2, 20}, {3, 30}}}, {{1, 10}, {2, 20}, {3, 30}}},
      {"one pass out of order", {{{3, 30}, {1, 10}, {2, 20}}}, {{1, 10}, {2, 20}, {3, 30}}},
      {"a control twice in one pass", {{{2, 20}, {1, 10}, {2, 21}}}, {{1, 10}, {2, 21}}},
      {"a later pass after the earlier", {{{1, 10}, {2, 20}}, {{3, 30}, {4, 40}}}, {{1, 10}, {2, 20}, {3, 30}, {4, 40}}},
      {"a later pass between the earlier", {{{1, 10}, {5, 50}}, {{4, 40}, {2, 20}}}, {{1, 10}, {2, 20}, {4, 40}, {5, 50}}},
      {"a later pass records a newer font", {{{1, 10}, {2, 20}, {3, 30}}, {{3, 31}, {2, 21}}}, {{1, 10}, {2, 21}, {3, 31}}},
      {"the newer font of the last control", {{{1, 10}, {2, 20}}, {{2, 22}}}, {{1, 10}, {2, 22}}},
      {"a pass that records nothing", {{{2, 20}, {1, 10}}, {}}, {{1, 10}, {2, 20}}},
      {"three passes", {{{6, 60}}, {{2, 20}, {6, 61}}, {{4, 40}, {2, 21}}}, {{2, 21}, {4, 40}, {6, 61}}},
  };
  for (const PassesCase& test : cases) {
    PreviousFonts records;
    for (const std::vector<Record>& pass : test.passes) {
      records.makeRoom(pass.size());
      for (const Record& record : pass) records.record(window(record.window), font(record.font));
      records.settle();
    }
    EXPECT_EQ(settledRecords(records), test.settled) << test.name;
    EXPECT_EQ(records.size(), test.settled.size()) << test.name;
  }
}

TEST(PreviousFonts, ClearedRecordsSettleAfreshAndMakingRoomKeepsThem) {
  PreviousFonts records;
  records.makeRoom(2);
  records.record(window(5), font(50));
  records.record(window(4), font(40));
  records.settle();
  records.makeRoom(4000);
  EXPECT_EQ(settledRecords(records), (std::vector<Record>{{4, 40}, {5, 50}}));
  records.clear();
  EXPECT_TRUE(records.empty());
  records.makeRoom(2);
  records.record(window(3), font(30));
  records.record(window(1), font(10));
  records.settle();
  EXPECT_EQ(settledRecords(records), (std::vector<Record>{{1, 10}, {3, 30}}));
}

// The room made before a pass is what the pass records into: the records already kept stay where they are
// while the pass records, however many it records within the room.
TEST(PreviousFonts, RecordingWithinTheRoomMadeMovesNoRecord) {
  PreviousFonts records;
  records.makeRoom(1);
  records.record(window(1), font(10));
  records.settle();
  for (int pass = 1; pass <= 4; ++pass) {
    const int count = 5 * pass;
    records.makeRoom(static_cast<std::size_t>(count));
    const PreviousFont* first = &*records.begin();
    for (int index = 0; index < count; ++index) records.record(window(100 * pass + index), font(index));
    EXPECT_EQ(&*records.begin(), first) << "pass " << pass;
    records.settle();
  }
  EXPECT_EQ(records.size(), 1u + 5u + 10u + 15u + 20u);
}

}  // namespace
