// The windows by handle. Handles step by 4 from the first and are never handed out twice, so a handle
// names a slot of its own: (handle - first) / 4. Windows too finds a window through an index into its
// handle table; here the index is the whole handle, so the slots are kept in pages, and a page (and a
// table of pages) is released once every handle in it has been handed out and its window removed.
//
// Without the desktop lock, as Windows reads them from its handle table without entering the window
// manager, a window's identity (whether it is alive, its thread, whether it belongs to another process)
// and its class name can be read: the identity from one word in the window's slot, the name from the
// page's copy of the class names of its windows. For that, whatever such a read may reach stays valid
// memory: the list of page tables has a fixed size, and released pages and page tables are kept for
// reuse instead of being freed, each page marked with the first index it serves, so that a read through
// a page that was reused for other handles meanwhile is recognised. Memory follows the most windows
// alive at once, not the handles ever made.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "window.h"

namespace win32::user {

class WindowHandles {
 public:
  struct Identity {
    bool alive;  // false: the handle names no window, and the rest says nothing
    bool otherProcess;
    DWORD threadId;  // 0 for the system windows
  };

  explicit WindowHandles(std::uintptr_t firstHandle);
  ~WindowHandles();
  WindowHandles(const WindowHandles&) = delete;
  WindowHandles& operator=(const WindowHandles&) = delete;

  // With the desktop lock held:

  // Gives the window the next handle and keeps it; its identity is taken from its thread id, its
  // otherProcess mark and its class. Throws std::bad_alloc, and std::length_error once every handle
  // below 2^32 has been used.
  HWND add(std::shared_ptr<Window> window);
  // Forgets the window of a handle that add gave.
  void remove(HWND handle);
  // Takes a new otherProcess mark of the window into its identity.
  void updateIdentity(const Window& window);
  // Hands out at most `count` more handles: the ones passed over are never handed out (for tests that
  // reach the limit; the page of the next handle then stays for good).
  void leaveOnly(std::uintptr_t count) { nextIndex_ = std::max(nextIndex_, indexLimit_ - std::min(count, indexLimit_)); }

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

  // Without the desktop lock; each answer is true of some moment during the call:

  // The identity of the window the handle names.
  Identity identity(HWND handle) const {
    const Found found = lookUp(handle);
    if ((found.word & aliveBit) == 0 || !found.stillServes()) {
      return Identity{false, false, 0};
    }
    return Identity{true, (found.word & otherProcessBit) != 0, static_cast<DWORD>(found.word)};
  }
  // Copies up to `room` characters of the class name of the handle's window to `buffer` and tells how
  // many; notCopied when the handle names no window or the page had no room for the window's class name
  // (the name is then read under the lock), and the buffer may have been written to even then.
  static constexpr std::size_t notCopied = ~std::size_t{0};
  [[gnu::always_inline]] std::size_t copyClassName(HWND handle, wchar_t* buffer, std::size_t room) const;

 private:
  static constexpr std::uintptr_t handleStep = 4;
  static constexpr unsigned indexBits = 9;  // 512 slots a page, 512 pages a table
  static constexpr std::uintptr_t levelSize = std::uintptr_t{1} << indexBits;
  static constexpr std::uintptr_t levelMask = levelSize - 1;
  // Windows handles are 32-bit values.
  static constexpr std::uintptr_t tableCount = (std::uintptr_t{1} << 32) / handleStep >> (2 * indexBits);

  // An identity word: bit 63 alive, 62 another process's, 61 the class name is kept in the page, at
  // bits 42-52 its length and at 32-41 where it starts among the page's names; the thread id in the low
  // 32 bits. 0: no window.
  static constexpr std::uint64_t aliveBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t otherProcessBit = std::uint64_t{1} << 62;
  static constexpr std::uint64_t nameKeptBit = std::uint64_t{1} << 61;
  static constexpr unsigned nameStartShift = 32;
  static constexpr std::uint64_t nameStartMask = 0x3ff;
  static constexpr unsigned nameLengthShift = 42;
  static constexpr std::uint64_t nameLengthMask = 0x7ff;
  static constexpr std::size_t nameRoom = nameStartMask + 1;  // characters of class names a page keeps
  static constexpr std::size_t keptNameCount = 32;  // different class names a page keeps

  struct Slot {
    std::shared_ptr<Window> window;
    std::atomic<std::uint64_t> identity = 0;
  };
  struct KeptName {
    std::size_t start;
    std::size_t length;
  };
  struct Page {
    std::atomic<std::uintptr_t> firstIndex = 0;
    std::array<Slot, levelSize> slots;
    // Two characters a word, as they lie in memory, so that a name is copied a word at a time as a
    // memory copy would do it (a caller that reads it back in words then finds each word whole in the
    // processor's store buffer); each name starts at a word.
    std::array<std::atomic<std::uint64_t>, nameRoom / 2> names{};
    // Under the lock:
    std::size_t open = 0;  // slots not yet handed out and released; at 0 the page is released
    std::array<KeptName, keptNameCount> keptNames{};
    std::size_t keptCount = 0;
    std::size_t namesUsed = 0;

    // The place of the name among the page's names, where it is kept first if need be; nothing when
    // there is no room for it.
    std::optional<KeptName> keep(std::wstring_view name);
    bool holds(const KeptName& kept, std::wstring_view name) const;
    wchar_t nameCharacter(std::size_t at) const;
  };
  struct PageTable {
    std::array<std::atomic<Page*>, levelSize> pages{};
    std::size_t open = 0;  // pages not yet released
  };

  // What a read without the lock found: the page that served the handle's index, if any, and the
  // identity word of the index's slot there (0 without a page).
  struct Found {
    const Page* page;
    std::uintptr_t firstIndex;  // the first index of the handle's page
    std::uint64_t word;
    // Whether the page still serves the handle's page of indices; called after the page was read.
    bool stillServes() const { return page->firstIndex.load(std::memory_order_relaxed) == firstIndex; }
  };
  Found lookUp(HWND handle) const {
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(handle) - first_;
    const std::uintptr_t index = offset / handleStep;
    const std::uintptr_t table = index >> (2 * indexBits);
    if (offset % handleStep != 0 || table >= tableCount) {
      return {nullptr, 0, 0};
    }
    const PageTable* pageTable = tables_[table].load(std::memory_order_acquire);
    const Page* page = pageTable != nullptr
                           ? pageTable->pages[(index >> indexBits) & levelMask].load(std::memory_order_acquire)
                           : nullptr;
    if (page == nullptr) {
      return {nullptr, 0, 0};
    }
    return {page, index & ~levelMask, page->slots[index & levelMask].identity.load(std::memory_order_acquire)};
  }

  std::uint64_t identityWord(const Window& window, Page& page) const;
  std::uintptr_t indexOf(HWND handle) const {
    return (reinterpret_cast<std::uintptr_t>(handle) - first_) / handleStep;
  }
  Page& pageOf(std::uintptr_t index) const {
    return *tables_[index >> (2 * indexBits)]
                .load(std::memory_order_relaxed)
                ->pages[(index >> indexBits) & levelMask]
                .load(std::memory_order_relaxed);
  }
  // The slot of a handle that names a slot, under the lock.
  const Slot* slotOf(HWND handle) const {
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(handle) - first_;
    const std::uintptr_t index = offset / handleStep;
    if (offset % handleStep != 0 || index >= nextIndex_) {
      return nullptr;
    }
    const PageTable* table = tables_[index >> (2 * indexBits)].load(std::memory_order_relaxed);
    const Page* page =
        table != nullptr ? table->pages[(index >> indexBits) & levelMask].load(std::memory_order_relaxed) : nullptr;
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

inline std::size_t WindowHandles::copyClassName(HWND handle, wchar_t* buffer, std::size_t room) const {
  const Found found = lookUp(handle);
  if ((found.word & (aliveBit | nameKeptBit)) != (aliveBit | nameKeptBit)) {
    return notCopied;
  }
  const std::atomic<std::uint64_t>* pairs =
      &found.page->names[static_cast<std::size_t>(found.word >> nameStartShift & nameStartMask) / 2];
  const auto length = std::min(static_cast<std::size_t>(found.word >> nameLengthShift & nameLengthMask), room);
  wchar_t* to = buffer;
  for (const std::atomic<std::uint64_t>* const end = pairs + length / 2; pairs != end; ++pairs, to += 2) {
    const std::uint64_t pair = pairs->load(std::memory_order_relaxed);
    std::memcpy(to, &pair, sizeof pair);
  }
  if (length % 2 != 0) {
    const std::uint64_t pair = pairs->load(std::memory_order_relaxed);
    std::memcpy(to, &pair, sizeof(wchar_t));
  }
  // If the page was reused meanwhile, the check fails (see Page::keep).
  std::atomic_thread_fence(std::memory_order_acquire);
  return found.stillServes() ? length : notCopied;
}

} // namespace win32::user
