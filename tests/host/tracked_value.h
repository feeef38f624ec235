// A script value that reports its destruction, and may reference one other value.
#pragma once

#include <hostsdk/hostsdk.h>

extern ValueMetaClass TrackedValue_class;

class TrackedValue : public Value {
 public:
  // *destroyed becomes true when the collector frees the value.
  explicit TrackedValue(bool* destroyed, Value* referenced = nullptr);
  ~TrackedValue() override;

  ValueMetaClass* tag() const override { return &TrackedValue_class; }
  void gc_trace() override;

  Value* referenced() const { return referenced_; }

 private:
  bool* destroyed_;
  Value* referenced_;
};
