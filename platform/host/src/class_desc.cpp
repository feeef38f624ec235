#include <hostsdk/class_desc.h>

#include "construction_journal.h"

ClassDesc::~ClassDesc() = default;

ClassDesc2::ClassDesc2() { constructionjournal::record(L"ClassDesc2"); }

ClassDesc2::~ClassDesc2() = default;
