// The script engine's per-thread state: the evaluation context and the chain of value-locals frames.
#pragma once

#include <vector>

#include "hostsdk/types.h"

class Value;

// Native code roots the script values it holds by linking a frame in front of the thread's
// current_locals_frame (making it current) and unlinking it afterwards. The collector keeps every
// non-null slot of every frame in the chain alive.
struct ValueLocalsFrame {
  ValueLocalsFrame* previous;
  int count;
  Value** slots;
};

// The calling thread's state is (HostScript_TLS*)TlsGetValue(thread_locals_index), once
// init_thread_locals has run on the thread. Every Value* field is a root of the collector.
struct HostScript_TLS {
  ValueLocalsFrame* current_locals_frame;
  Value* current_result;
  Value* current_frame_value;
  Value* current_plugin;
  Value* current_struct;
  Value* current_container;
  Value* current_controller;
  Value* current_prop;
  Value* source_file;
  void* current_code_frame;
  void* current_scan_frame;
  void* current_call_context;
  void* error_handler_frame;
  int source_pos;
  int eval_depth;
};

extern HOSTSDK_API DWORD thread_locals_index;

// Creates the calling thread's state unless it has one. The state goes when the thread ends.
HOSTSDK_API void init_thread_locals();

// Remembers a thread's current value-locals frame; when `restore` is true, sets it back at destruction,
// unlinking every frame pushed meanwhile and left behind (by an error unwinding past its owner).
class HOSTSDK_API HS_Exit_ValueLocal_Scope {
 public:
  // tls null: the calling thread's state (created if it has none).
  HS_Exit_ValueLocal_Scope(bool restore, HostScript_TLS* tls);
  HS_Exit_ValueLocal_Scope(const HS_Exit_ValueLocal_Scope&) = delete;
  HS_Exit_ValueLocal_Scope& operator=(const HS_Exit_ValueLocal_Scope&) = delete;
  ~HS_Exit_ValueLocal_Scope();

 private:
  bool restore_;
  HostScript_TLS* tls_;
  ValueLocalsFrame* saved_;
};

// A value-locals frame of `count` slots (all null at first) on the calling thread's chain, for as long as
// the object lives. Put every script value that native code holds across an allocation in a slot.
class HOSTSDK_API ScopedValueLocals {
 public:
  explicit ScopedValueLocals(int count);
  ScopedValueLocals(const ScopedValueLocals&) = delete;
  ScopedValueLocals& operator=(const ScopedValueLocals&) = delete;
  ~ScopedValueLocals();

  Value*& operator[](int index) { return slots_[static_cast<size_t>(index)]; }

 private:
  std::vector<Value*> slots_;
  HostScript_TLS* tls_;
  ValueLocalsFrame frame_;
};
