// Room for the shortcut gate's copy of an accelerator table, kept from one gated key press to the next:
// it grows on the host heap to the largest table seen, so that a press allocates nothing after that, and
// it is never filled beforehand (the copy overwrites what the gate reads).
#pragma once

#include <windows.h>

#include <hostsdk/hostsdk.h>

class AcceleratorBuffer {
 public:
  AcceleratorBuffer() = default;
  ~AcceleratorBuffer() { HostHeapOperators::operator delete[](entries_); }

  AcceleratorBuffer(const AcceleratorBuffer&) = delete;
  AcceleratorBuffer& operator=(const AcceleratorBuffer&) = delete;

  // Room for `count` entries (at least 1). Throws std::bad_alloc when it has to grow and cannot.
  ACCEL* room(int count) {
    if (count > capacity_) {
      void* grown = HostHeapOperators::operator new[](static_cast<size_t>(count) * sizeof(ACCEL));
      HostHeapOperators::operator delete[](entries_);
      entries_ = static_cast<ACCEL*>(grown);
      capacity_ = count;
    }
    return entries_;
  }

 private:
  ACCEL* entries_ = nullptr;
  int capacity_ = 0;
};
