#include "tracked_value.h"

ValueMetaClass TrackedValue_class(L"TrackedValue");

TrackedValue::TrackedValue(bool* destroyed, Value* referenced) : destroyed_(destroyed), referenced_(referenced) {
  *destroyed_ = false;
}

TrackedValue::~TrackedValue() { *destroyed_ = true; }

void TrackedValue::gc_trace() {
  Value::gc_trace();
  gc_mark(referenced_);
}
