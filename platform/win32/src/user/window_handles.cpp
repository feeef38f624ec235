#include "window_handles.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace win32::user {

WindowHandles::WindowHandles(std::uintptr_t firstHandle)
    : first_(firstHandle), indexLimit_(((std::uintptr_t{1} << 32) - firstHandle) / handleStep) {}

WindowHandles::~WindowHandles() = default;

wchar_t WindowHandles::Page::nameCharacter(std::size_t at) const {
  const std::uint64_t pair = names[at / 2].load(std::memory_order_relaxed);
  wchar_t characters[2];
  std::memcpy(characters, &pair, sizeof pair);
  return characters[at % 2];
}

bool WindowHandles::Page::holds(const KeptName& kept, std::wstring_view name) const {
  if (kept.length != name.size()) {
    return false;
  }
  for (std::size_t at = 0; at < name.size(); ++at) {
    if (nameCharacter(kept.start + at) != name[at]) {
      return false;
    }
  }
  return true;
}

// A page keeps the names of its windows' classes from the time it is taken until it is released, so
// they change only once no window of the page is left. Before a reused page's names are written, a
// release fence orders the page's new first index before them: a read without the lock that copies a
// character written then also finds the new first index when it checks the page afterwards.
std::optional<WindowHandles::KeptName> WindowHandles::Page::keep(std::wstring_view name) {
  const auto keptEnd = keptNames.begin() + static_cast<std::ptrdiff_t>(keptCount);
  const auto kept = std::find_if(keptNames.begin(), keptEnd, [&](const KeptName& candidate) { return holds(candidate, name); });
  if (kept != keptEnd) {
    return *kept;
  }
  const std::size_t room = name.size() + name.size() % 2;
  if (keptCount == keptNameCount || room > nameRoom - namesUsed) {
    return std::nullopt;
  }
  std::atomic_thread_fence(std::memory_order_release);
  for (std::size_t at = 0; at < name.size(); at += 2) {
    const wchar_t characters[2] = {name[at], at + 1 < name.size() ? name[at + 1] : L'\0'};
    std::uint64_t pair = 0;
    std::memcpy(&pair, characters, sizeof pair);
    names[(namesUsed + at) / 2].store(pair, std::memory_order_relaxed);
  }
  const KeptName placed{namesUsed, name.size()};
  keptNames[keptCount++] = placed;
  namesUsed += room;
  return placed;
}

std::uint64_t WindowHandles::identityWord(const Window& window, Page& page) const {
  std::uint64_t word = aliveBit | (window.otherProcess ? otherProcessBit : 0) | window.threadId;
  if (const std::optional<KeptName> name = page.keep(window.windowClass->name)) {
    word |= nameKeptBit | std::uint64_t{name->start} << nameStartShift | std::uint64_t{name->length} << nameLengthShift;
  }
  return word;
}

namespace {

// A kept spare if there is one, else a new one owned by `owned`. Room to keep every one made as a spare
// is made when it is made, so that releasing one never fails.
template <class Part>
Part* takeSpareOrMake(std::vector<Part*>& spares, std::vector<std::unique_ptr<Part>>& owned) {
  if (!spares.empty()) {
    Part* part = spares.back();
    spares.pop_back();
    return part;
  }
  auto made = std::make_unique<Part>();
  spares.reserve(owned.size() + 1);
  owned.push_back(std::move(made));
  return owned.back().get();
}

}  // namespace

WindowHandles::Page* WindowHandles::takePage(std::uintptr_t firstIndex) {
  Page* page = takeSpareOrMake(sparePages_, ownedPages_);
  page->firstIndex.store(firstIndex, std::memory_order_relaxed);
  page->open = levelSize;
  page->keptCount = 0;
  page->namesUsed = 0;
  return page;
}

WindowHandles::PageTable* WindowHandles::takeTable() {
  PageTable* table = takeSpareOrMake(spareTables_, ownedTables_);
  table->open = levelSize;
  return table;
}

// Handles are handed out in order, so a page table or a page is taken when its first slot is. Each is
// set up before it is published, and a slot's identity is stored last, after the class name it points
// to.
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
  slot.identity.store(identityWord(*window, *page), std::memory_order_release);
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
  Page& page = pageOf(index);
  page.slots[index & levelMask].identity.store(identityWord(window, page), std::memory_order_release);
}

std::size_t WindowHandles::pages() const {
  return ownedPages_.size() - sparePages_.size();
}

} // namespace win32::user
