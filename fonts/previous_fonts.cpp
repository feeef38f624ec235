#include "fonts/previous_fonts.h"

#include <algorithm>

namespace {

bool byWindow(const PreviousFont& left, const PreviousFont& right) { return left.window < right.window; }
bool notBefore(const PreviousFont& left, const PreviousFont& right) { return !byWindow(left, right); }

}  // namespace

void PreviousFonts::makeRoom(std::size_t count) {
  if (entries_.capacity() - entries_.size() < count)
    entries_.reserve(std::max(entries_.size() + count, 2 * entries_.capacity()));
}

// Controls are mostly recorded in ascending handle order, and after the ones recorded before: the records
// are then settled as they are. Otherwise they are sorted and merged with the settled ones, both stably,
// so that the later of two records of a window comes last, and both in place when no buffer can be had.
void PreviousFonts::settle() noexcept {
  const auto first = entries_.begin();
  const auto recorded = first + static_cast<std::ptrdiff_t>(settled_);
  const auto afterSettled = recorded == first ? first : recorded - 1;
  if (std::adjacent_find(afterSettled, entries_.end(), notBefore) == entries_.end()) {
    settled_ = entries_.size();
    return;
  }
  if (!std::is_sorted(recorded, entries_.end(), byWindow)) std::stable_sort(recorded, entries_.end(), byWindow);
  auto unsettled = afterSettled;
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
