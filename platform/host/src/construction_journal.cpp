#include "construction_journal.h"

#include <mutex>
#include <utility>
#include <vector>

#include "hostctl/static_objects.h"

namespace {

struct Journal {
  std::mutex lock;
  std::vector<std::wstring> lines;
};

// Never destroyed: modules construct static objects while the process starts and exits.
Journal& journal() {
  static auto* const instance = new Journal;
  return *instance;
}

}  // namespace

namespace constructionjournal {

void record(std::wstring line) {
  Journal& entries = journal();
  std::lock_guard hold(entries.lock);
  entries.lines.push_back(std::move(line));
}

void reset() {
  Journal& entries = journal();
  std::lock_guard hold(entries.lock);
  entries.lines.clear();
}

}  // namespace constructionjournal

namespace hostctl {

std::vector<std::wstring> staticObjectJournal() {
  Journal& entries = journal();
  std::lock_guard hold(entries.lock);
  return entries.lines;
}

}  // namespace hostctl
