// The windows by handle. Handles step by 4 from the first and are never handed out twice, so a handle
// names a slot of its own: (handle - first) / 4. Windows too finds a window through an index into its
// handle table; here the index is the whole handle, so the slots are kept in pages, and a page (and a
// table of pages) is released once every handle in it has been handed out and its window removed.
//
// A slot also holds its window's identity (whether it is alive, its thread, whether it belongs to
// another process) in one word that can be read without the desktop lock, as Windows reads a window's
// thread and process from its handle table without entering the window manager. For that, whatever
// such a read may reach stays valid memory: the list of page tables has a fixed size, and released
// pages and page tables are kept for reuse instead of being freed, each page marked with the first
// index it serves, so that a read through a page that was reused for other handles is recognised.
// Memory follows the most windows alive at once, not the handles ever made.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "window.h"

namespace win32::user {

class WindowHandles {
 public:
  struct Identity {
    DWORD threadId;  // 0 for the system windows
    bool otherProcess;
  };

  explicit WindowHandles(std::uintptr_t firstHandle);
  ~WindowHandles();
  WindowHandles(const WindowHandles&) = delete;
  WindowHandles& operator=(const WindowHandles&) = delete;

  // The following are called with the desktop lock held.

  // Gives the window the next handle and keeps it; its identity is taken from its thread id and its
  // otherProcess mark. Throws std::bad_alloc, and std::length_error once every handle below 2^32 is used.
  HWND add(std::shared_ptr<Window> window);
  // Forgets the window of a handle that add gave.
  void remove(HWND handle);
  // Takes a new otherProcess mark of the window into its identity.
  void updateIdentity(const Window& window);

  // Null for a handle that names no window, a removed one's included.
  Window* find(HWND handle) const {
    const Slot* slot = slotOf(handle);
    return slot != nullptr ? slot->window.get() : nullptr;
  }
  // The window's own reference, which keeps its memory alive; empty for a handle that names no window.
  std::shared_ptr<Window> hold(HWND handle) const {
    const Slot* slot = slotOf(handle);
    return slot != nullptr ? slot->window : nullptr;
  }
  // The pages in use.
  std::size_t pages() const;

  // Without the desktop lock: the identity of the window the handle names, as it was at some moment
  // during the call; nothing for a handle that names no window.
  std::optional<Identity> identity(HWND handle) const;

 private:
  static constexpr std::uintptr_t handleStep = 4;
  static constexpr unsigned indexBits = 9;  // 512 slots a page, 512 pages a table
  static constexpr std::uintptr_t levelSize = std::uintptr_t{1} << indexBits;
  static constexpr std::uintptr_t levelMask = levelSize - 1;
  // Windows handles are 32-bit values.
  static constexpr std::uintptr_t tableCount = (std::uintptr_t{1} << 32) / handleStep >> (2 * indexBits);

  // An identity word: alive, another process's, and the thread id in the low 32 bits. 0: no window.
  static constexpr std::uint64_t aliveBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t otherProcessBit = std::uint64_t{1} << 62;

  struct Slot {
    std::shared_ptr<Window> window;
    std::atomic<std::uint64_t> identity = 0;
  };
  struct Page {
    std::atomic<std::uintptr_t> firstIndex = 0;
    std::array<Slot, levelSize> slots;
    std::size_t open = 0;  // slots not yet handed out and released; at 0 the page is released
  };
  struct PageTable {
    std::array<std::atomic<Page*>, levelSize> pages{};
    std::size_t open = 0;  // pages not yet released
  };

  static std::uint64_t identityWord(const Window& window);

  std::uintptr_t indexOf(HWND handle) const {
    return (reinterpret_cast<std::uintptr_t>(handle) - first_) / handleStep;
  }
  // The slot of a handle that names a slot, under the lock.
  const Slot* slotOf(HWND handle) const {
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(handle) - first_;
    const std::uintptr_t index = offset / handleStep;
    if (offset % handleStep != 0 || index >= nextIndex_) {
      return nullptr;
    }
    const PageTable* table = tables_[index >> (2 * indexBits)].load(std::memory_order_relaxed);
    const Page* page = table != nullptr ? table->pages[(index >> indexBits) & levelMask].load(std::memory_order_relaxed)
                                        : nullptr;
    return page != nullptr ? &page->slots[index & levelMask] : nullptr;
  }

  Page* takePage(std::uintptr_t firstIndex);
  PageTable* takeTable();

  const std::uintptr_t first_;
  const std::uintptr_t indexLimit_;  // the first index whose handle would not fit in 32 bits
  std::uintptr_t nextIndex_ = 0;
  std::array<std::atomic<PageTable*>, tableCount> tables_{};
  // What the tables point to, and the released pages and tables kept for reuse.
  std::vector<std::unique_ptr<PageTable>> ownedTables_;
  std::vector<std::unique_ptr<Page>> ownedPages_;
  std::vector<PageTable*> spareTables_;
  std::vector<Page*> sparePages_;
};

// A page that was released and reused since it was looked up serves other handles: its first index
// tells. An identity read from it after the reuse comes with that index, since the index was set before
// any identity of the reused page was stored.
inline std::optional<WindowHandles::Identity> WindowHandles::identity(HWND handle) const {
  const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(handle) - first_;
  const std::uintptr_t index = offset / handleStep;
  const std::uintptr_t table = index >> (2 * indexBits);
  if (offset % handleStep != 0 || table >= tableCount) {
    return std::nullopt;
  }
  const PageTable* pageTable = tables_[table].load(std::memory_order_acquire);
  if (pageTable == nullptr) {
    return std::nullopt;
  }
  const Page* page = pageTable->pages[(index >> indexBits) & levelMask].load(std::memory_order_acquire);
  if (page == nullptr) {
    return std::nullopt;
  }
  const std::uint64_t word = page->slots[index & levelMask].identity.load(std::memory_order_acquire);
  if ((word & aliveBit) == 0 || page->firstIndex.load(std::memory_order_relaxed) != (index & ~levelMask)) {
    return std::nullopt;
  }
  return Identity{static_cast<DWORD>(word), (word & otherProcessBit) != 0};
}

} // namespace win32::user
