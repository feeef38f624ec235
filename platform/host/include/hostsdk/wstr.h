// The host's wide string.
#pragma once

#include <cstddef>

#include "hostsdk/heap.h"
#include "hostsdk/types.h"

// A wide string on the host heap. It is never null: an empty string reads as L"". Comparisons are by code
// units, and a null MCHAR pointer compares as the empty string.
class HOSTSDK_API WStr : public HostHeapOperators {
 public:
  WStr() = default;
  WStr(const MCHAR* text);  // NOLINT(google-explicit-constructor): the host converts implicitly
  WStr(const WStr& other);
  WStr(WStr&& other) noexcept;
  ~WStr();

  WStr& operator=(const WStr& other);
  WStr& operator=(WStr&& other) noexcept;
  WStr& operator=(const MCHAR* text);

  const MCHAR* data() const;
  size_t Length() const { return length_; }
  bool isNull() const { return length_ == 0; }

  // Keeps the first `length` code units, or pads with NUL code units up to `length`.
  void Resize(size_t length);

  bool operator==(const WStr& other) const;
  bool operator==(const MCHAR* text) const;

 private:
  void assign(const MCHAR* text, size_t length);

  MCHAR* text_ = nullptr;
  size_t length_ = 0;
};
