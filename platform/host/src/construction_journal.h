// The journal behind hostctl::staticObjectJournal.
#pragma once

#include <string>

namespace constructionjournal {

void record(std::wstring line);
void reset();

}  // namespace constructionjournal
