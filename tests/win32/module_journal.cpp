#include "module_journal.h"

namespace module_journal {

std::vector<DllMainCall>& calls() {
  static std::vector<DllMainCall> journal;
  return journal;
}

BOOL& attachResult() {
  static BOOL result = TRUE;
  return result;
}

} // namespace module_journal
