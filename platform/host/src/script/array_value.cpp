#include <hostsdk/script/values.h>

#include <cstring>

#include "host_heap.h"

Array::Array(int initial_capacity) { reserve(initial_capacity); }

Array::~Array() { hostheap::release(data); }

Value* Array::append(Value* element) {
  if (!element) element = &undefined;
  if (size == capacity_) reserve(capacity_ > 0 ? capacity_ * 2 : 4);
  data[size++] = element;
  return element;
}

void Array::gc_trace() {
  Value::gc_trace();
  for (int index = 0; index < size; ++index) gc_mark(data[index]);
}

std::wstring Array::to_display_string() {
  std::wstring shown = L"#(";
  for (int index = 0; index < size; ++index) {
    if (index > 0) shown += L", ";
    shown += data[index]->to_display_string();
  }
  return shown + L")";
}

// Grows the storage to at least `capacity` elements; a failed allocation leaves the array as it was.
void Array::reserve(int capacity) {
  if (capacity <= capacity_) return;
  auto* grown = static_cast<Value**>(hostheap::allocate(static_cast<size_t>(capacity) * sizeof(Value*)));
  if (size > 0) std::memcpy(grown, data, static_cast<size_t>(size) * sizeof(Value*));
  hostheap::release(data);
  data = grown;
  capacity_ = capacity;
}
