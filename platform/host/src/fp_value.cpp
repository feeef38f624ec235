#include <hostsdk/fp_value.h>

#include <cwchar>
#include <stdexcept>
#include <string>
#include <utility>

#include "host_heap.h"

namespace {

const MCHAR* copyText(const MCHAR* text) {
  if (!text) text = L"";
  const size_t length = std::wcslen(text);
  auto* copy = static_cast<MCHAR*>(hostheap::allocate((length + 1) * sizeof(MCHAR)));
  std::wmemcpy(copy, text, length + 1);
  return copy;
}

}  // namespace

FPValue::FPValue(const FPValue& other) : type(other.type) {
  if (type == TYPE_STRING) {
    s = copyText(other.s);
  } else {
    ptr = other.ptr;
  }
}

FPValue::FPValue(FPValue&& other) noexcept : type(other.type) {
  ptr = other.ptr;
  other.type = TYPE_VOID;
  other.ptr = nullptr;
}

FPValue& FPValue::operator=(const FPValue& other) {
  if (this != &other) *this = FPValue(other);
  return *this;
}

FPValue& FPValue::operator=(FPValue&& other) noexcept {
  if (this != &other) {
    release();
    type = std::exchange(other.type, TYPE_VOID);
    ptr = std::exchange(other.ptr, nullptr);
  }
  return *this;
}

FPValue::~FPValue() { release(); }

void FPValue::Load(ParamType2 newType, ...) {
  va_list ap;
  va_start(ap, newType);
  try {
    Loadva(newType, ap);
  } catch (...) {
    va_end(ap);
    throw;
  }
  va_end(ap);
}

// The union is written whole (ptr first) so that no byte of an earlier, wider value is left over.
void FPValue::Loadva(ParamType2 newType, va_list ap) {
  FPValue loaded;
  switch (newType) {
    case TYPE_INT:
    case TYPE_BOOL:
      loaded.i = va_arg(ap, int);
      break;
    case TYPE_FLOAT:
      loaded.f = static_cast<float>(va_arg(ap, double));
      break;
    case TYPE_STRING:
      loaded.s = copyText(va_arg(ap, const MCHAR*));
      break;
    case TYPE_VALUE:
      loaded.v = va_arg(ap, Value*);
      break;
    case TYPE_HWND:
      loaded.hwnd = va_arg(ap, HWND);
      break;
    case TYPE_INODE:
    case TYPE_MATRIX3:
      loaded.ptr = va_arg(ap, void*);
      break;
    case TYPE_VOID:
      break;
    default:
      throw std::invalid_argument("FPValue::Load: unsupported type code " + std::to_string(newType));
  }
  loaded.type = newType;
  *this = std::move(loaded);
}

// Frees what the value owns; its callers overwrite the value or end it next.
void FPValue::release() {
  if (type == TYPE_STRING) hostheap::release(const_cast<MCHAR*>(s));
}
