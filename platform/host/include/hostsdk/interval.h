// Times in host ticks and closed intervals of them.
#pragma once

#include <climits>

#include "hostsdk/types.h"

inline constexpr TimeValue TIME_NegInfinity = INT_MIN;
inline constexpr TimeValue TIME_PosInfinity = INT_MAX;

// The host runs at 160 ticks per frame.
inline int GetTicksPerFrame() { return 160; }

// The times from start to end, both included. An interval whose start lies after its end is empty;
// all empty intervals compare equal.
class Interval {
 public:
  constexpr Interval() = default;
  constexpr Interval(TimeValue s, TimeValue e) : start_(s), end_(e) {}

  TimeValue Start() const { return start_; }
  TimeValue End() const { return end_; }
  void Set(TimeValue s, TimeValue e) {
    start_ = s;
    end_ = e;
  }
  void SetInfinite() { Set(TIME_NegInfinity, TIME_PosInfinity); }
  void SetEmpty() { Set(TIME_PosInfinity, TIME_NegInfinity); }
  bool Empty() const { return start_ > end_; }
  bool InInterval(TimeValue t) const { return start_ <= t && t <= end_; }

  // The intersection.
  Interval& operator&=(const Interval& other) {
    start_ = start_ > other.start_ ? start_ : other.start_;
    end_ = end_ < other.end_ ? end_ : other.end_;
    return *this;
  }
  bool operator==(const Interval& other) const {
    return (Empty() && other.Empty()) || (start_ == other.start_ && end_ == other.end_);
  }

 private:
  TimeValue start_ = TIME_PosInfinity;  // empty until set
  TimeValue end_ = TIME_NegInfinity;
};

inline constexpr Interval FOREVER(TIME_NegInfinity, TIME_PosInfinity);
inline constexpr Interval NEVER(TIME_PosInfinity, TIME_NegInfinity);
