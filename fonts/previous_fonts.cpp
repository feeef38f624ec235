#include "fonts/previous_fonts.h"

#include <algorithm>

namespace {

bool byWindow(const PreviousFont& left, const PreviousFont& right) { return left.window < right.window; }

}  // namespace

void PreviousFonts::makeRoom(std::size_t count) {
  if (entries_.capacity() - entries_.size() < count)
    entries_.reserve(std::max(entries_.size() + count, 2 * entries_.capacity()));
}

// Controls are mostly listed in ascending handle order, and after the ones recorded before: the sort and
// the merge are then skipped. Both are stable, so that the later of two records of a window comes last,
// and both work in place when no buffer can be had.
void PreviousFonts::settle() noexcept {
  const auto first = entries_.begin();
  const auto recorded = first + static_cast<std::ptrdiff_t>(settled_);
  if (!std::is_sorted(recorded, entries_.end(), byWindow)) std::stable_sort(recorded, entries_.end(), byWindow);
  auto unsettled = recorded == first ? first : recorded - 1;
  if (recorded != entries_.end() && unsettled != recorded && !byWindow(*unsettled, *recorded)) {
    std::inplace_merge(first, recorded, entries_.end(), byWindow);
    unsettled = first;
  }
  // Of the records of one window, the later replaces the earlier.
  auto kept = unsettled;
  for (auto entry = unsettled; entry != entries_.end(); ++entry) {
    const auto next = entry + 1;
    if (next == entries_.end() || next->window != entry->window) *kept++ = *entry;
  }
  entries_.erase(kept, entries_.end());
  settled_ = entries_.size();
}
