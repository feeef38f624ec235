// The SDK's growable array.
#pragma once

#include <cstddef>
#include <vector>

#include "hostsdk/exceptions.h"
#include "hostsdk/heap.h"

namespace HostSDK {

// Elements are kept in order; indexing is checked and an index at or past the end throws
// Util::OutOfRangeException before anything is read.
template <class T>
class Array : public HostHeapOperators {
 public:
  size_t length() const { return elements_.size(); }
  void append(const T& element) { elements_.push_back(element); }
  void removeAll() { elements_.clear(); }

  T& operator[](size_t index) {
    checkIndex(index);
    return elements_[index];
  }
  const T& operator[](size_t index) const {
    checkIndex(index);
    return elements_[index];
  }

 private:
  void checkIndex(size_t index) const {
    if (index >= elements_.size()) {
      throw Util::OutOfRangeException(L"Argument index out of bounds, passed into a HostSDK::Array::operator[]");
    }
  }

  std::vector<T> elements_;
};

}  // namespace HostSDK
