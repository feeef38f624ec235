#include "window_handles.h"

#include <stdexcept>

namespace win32::user {

WindowHandles::WindowHandles(std::uintptr_t firstHandle)
    : first_(firstHandle), indexLimit_(((std::uintptr_t{1} << 32) - firstHandle) / handleStep) {}

WindowHandles::~WindowHandles() = default;

std::uint64_t WindowHandles::identityWord(const Window& window) {
  return aliveBit | (window.otherProcess ? otherProcessBit : 0) | window.threadId;
}

// Room to keep every page for reuse is made when a page is made, so that releasing one never fails.
WindowHandles::Page* WindowHandles::takePage(std::uintptr_t firstIndex) {
  Page* page = nullptr;
  if (!sparePages_.empty()) {
    page = sparePages_.back();
    sparePages_.pop_back();
  } else {
    auto made = std::make_unique<Page>();
    sparePages_.reserve(ownedPages_.size() + 1);
    ownedPages_.push_back(std::move(made));
    page = ownedPages_.back().get();
  }
  page->firstIndex.store(firstIndex, std::memory_order_relaxed);
  page->open = levelSize;
  return page;
}

WindowHandles::PageTable* WindowHandles::takeTable() {
  PageTable* table = nullptr;
  if (!spareTables_.empty()) {
    table = spareTables_.back();
    spareTables_.pop_back();
  } else {
    auto made = std::make_unique<PageTable>();
    spareTables_.reserve(ownedTables_.size() + 1);
    ownedTables_.push_back(std::move(made));
    table = ownedTables_.back().get();
  }
  table->open = levelSize;
  return table;
}

// Handles are handed out in order, so a page table or a page is taken when its first slot is. Each is
// initialised before it is published, and an identity after its page.
HWND WindowHandles::add(std::shared_ptr<Window> window) {
  const std::uintptr_t index = nextIndex_;
  if (index >= indexLimit_) {
    throw std::length_error("every window handle has been used");
  }
  std::atomic<PageTable*>& tableEntry = tables_[index >> (2 * indexBits)];
  PageTable* table = tableEntry.load(std::memory_order_relaxed);
  if (table == nullptr) {
    table = takeTable();
    tableEntry.store(table, std::memory_order_release);
  }
  std::atomic<Page*>& pageEntry = table->pages[(index >> indexBits) & levelMask];
  Page* page = pageEntry.load(std::memory_order_relaxed);
  if (page == nullptr) {
    page = takePage(index & ~levelMask);
    pageEntry.store(page, std::memory_order_release);
  }
  const auto handle = reinterpret_cast<HWND>(first_ + index * handleStep);
  window->handle = handle;
  Slot& slot = page->slots[index & levelMask];
  slot.identity.store(identityWord(*window), std::memory_order_release);
  slot.window = std::move(window);
  ++nextIndex_;
  return handle;
}

void WindowHandles::remove(HWND handle) {
  const std::uintptr_t index = indexOf(handle);
  std::atomic<PageTable*>& tableEntry = tables_[index >> (2 * indexBits)];
  PageTable* table = tableEntry.load(std::memory_order_relaxed);
  std::atomic<Page*>& pageEntry = table->pages[(index >> indexBits) & levelMask];
  Page* page = pageEntry.load(std::memory_order_relaxed);
  Slot& slot = page->slots[index & levelMask];
  slot.identity.store(0, std::memory_order_release);
  // The window may go with its slot's reference; the slot is empty before it does.
  const std::shared_ptr<Window> removed = std::move(slot.window);
  if (--page->open == 0) {
    pageEntry.store(nullptr, std::memory_order_release);
    sparePages_.push_back(page);
    if (--table->open == 0) {
      tableEntry.store(nullptr, std::memory_order_release);
      spareTables_.push_back(table);
    }
  }
}

void WindowHandles::updateIdentity(const Window& window) {
  const std::uintptr_t index = indexOf(window.handle);
  Page* page = tables_[index >> (2 * indexBits)]
                   .load(std::memory_order_relaxed)
                   ->pages[(index >> indexBits) & levelMask]
                   .load(std::memory_order_relaxed);
  page->slots[index & levelMask].identity.store(identityWord(window), std::memory_order_release);
}

std::size_t WindowHandles::pages() const {
  return ownedPages_.size() - sparePages_.size();
}

} // namespace win32::user
