#include <hostsdk/wstr.h>

#include <cwchar>
#include <utility>

#include "host_heap.h"

namespace {

size_t textLength(const MCHAR* text) { return text ? std::wcslen(text) : 0; }

}  // namespace

WStr::WStr(const MCHAR* text) { assign(text, textLength(text)); }

WStr::WStr(const WStr& other) { assign(other.text_, other.length_); }

WStr::WStr(WStr&& other) noexcept
    : text_(std::exchange(other.text_, nullptr)), length_(std::exchange(other.length_, 0)) {}

WStr::~WStr() { hostheap::release(text_); }

WStr& WStr::operator=(const WStr& other) {
  if (this != &other) assign(other.text_, other.length_);
  return *this;
}

WStr& WStr::operator=(WStr&& other) noexcept {
  if (this != &other) {
    hostheap::release(text_);
    text_ = std::exchange(other.text_, nullptr);
    length_ = std::exchange(other.length_, 0);
  }
  return *this;
}

WStr& WStr::operator=(const MCHAR* text) {
  assign(text, textLength(text));
  return *this;
}

const MCHAR* WStr::data() const { return text_ ? text_ : L""; }

void WStr::Resize(size_t length) {
  if (length <= length_) {
    length_ = length;
    if (text_) text_[length] = L'\0';
    return;
  }
  auto* grown = static_cast<MCHAR*>(hostheap::allocate((length + 1) * sizeof(MCHAR)));
  std::wmemcpy(grown, data(), length_);
  std::wmemset(grown + length_, L'\0', length - length_ + 1);
  hostheap::release(text_);
  text_ = grown;
  length_ = length;
}

bool WStr::operator==(const WStr& other) const {
  return length_ == other.length_ && std::wmemcmp(data(), other.data(), length_) == 0;
}

bool WStr::operator==(const MCHAR* text) const {
  const size_t length = textLength(text);
  return length_ == length && std::wmemcmp(data(), text ? text : L"", length) == 0;
}

// The new text is copied before the old is freed, so assigning a string its own text (or a part of it)
// is safe; a failed allocation leaves the string unchanged.
void WStr::assign(const MCHAR* text, size_t length) {
  MCHAR* copy = nullptr;
  if (length > 0) {
    copy = static_cast<MCHAR*>(hostheap::allocate((length + 1) * sizeof(MCHAR)));
    std::wmemcpy(copy, text, length);
    copy[length] = L'\0';
  }
  hostheap::release(text_);
  text_ = copy;
  length_ = length;
}
