#include "window_handles.h"

#include <algorithm>

namespace win32::user {

// Handles are handed out in order, so a page table or a page is made when its first slot is.
HWND WindowHandles::add(std::shared_ptr<Window> window) {
  const std::uintptr_t index = nextIndex_;
  const std::uintptr_t table = index >> (2 * indexBits);
  if (table == tables_.size()) {
    tables_.push_back(std::make_unique<PageTable>());
  }
  std::unique_ptr<Page>& page = tables_[table]->pages[(index >> indexBits) & levelMask];
  if (!page) {
    page = std::make_unique<Page>();
  }
  const auto handle = reinterpret_cast<HWND>(first_ + index * handleStep);
  window->handle = handle;
  page->slots[index & levelMask] = std::move(window);
  ++nextIndex_;
  return handle;
}

void WindowHandles::remove(HWND handle) {
  const std::uintptr_t index = (reinterpret_cast<std::uintptr_t>(handle) - first_) / handleStep;
  std::unique_ptr<PageTable>& table = tables_[index >> (2 * indexBits)];
  std::unique_ptr<Page>& page = table->pages[(index >> indexBits) & levelMask];
  // The window may go with its slot's reference; the slot is empty before it does.
  const std::shared_ptr<Window> removed = std::move(page->slots[index & levelMask]);
  if (--page->open == 0) {
    page.reset();
    if (--table->open == 0) {
      table.reset();
    }
  }
}

std::size_t WindowHandles::pages() const {
  std::size_t count = 0;
  for (const std::unique_ptr<PageTable>& table : tables_) {
    if (table) {
      count += static_cast<std::size_t>(
          std::ranges::count_if(table->pages, [](const std::unique_ptr<Page>& page) { return page != nullptr; }));
    }
  }
  return count;
}

} // namespace win32::user
