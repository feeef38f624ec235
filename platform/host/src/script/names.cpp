#include <hostsdk/script/names.h>

#include <mutex>
#include <string>
#include <unordered_map>

#include "case_folding.h"

// Every name ever interned, by its case-folded text. Names live outside the collector's heap for the
// whole process, so a module may keep a Name* for as long as it likes.
class NameTable {
 public:
  static Name* intern(const MCHAR* text) {
    static auto* const table = new NameTable;
    std::lock_guard hold(table->lock_);
    const auto [slot, added] = table->names_.try_emplace(foldedText(text), nullptr);
    if (!added) return slot->second;
    try {
      slot->second = ::new Name(text);
    } catch (...) {
      table->names_.erase(slot);
      throw;
    }
    return slot->second;
  }

 private:
  std::mutex lock_;
  std::unordered_map<std::wstring, Name*> names_;
};

Name* Name::intern(const MCHAR* text) { return NameTable::intern(text); }

std::wstring Name::to_display_string() { return std::wstring(L"#") + text_.data(); }
