// The script engine's global variables.
#pragma once

#include <unordered_map>

#include "hostsdk/heap.h"
#include "hostsdk/script/names.h"
#include "hostsdk/script/value.h"

extern HOSTSDK_API ValueMetaClass GlobalThunk_class;

// An entry of the global table. Its current value is eval().
class HOSTSDK_API GlobalThunk : public Value {
 public:
  explicit GlobalThunk(Name* name) : name_(name) {}

  Name* name() const { return name_; }

  // Script's `name = value`.
  virtual void assign(Value* value) = 0;

  ValueMetaClass* tag() const override { return &GlobalThunk_class; }
  std::wstring to_display_string() override;

 private:
  Name* name_;
};

// A global that holds its value.
class HOSTSDK_API PlainGlobalThunk : public GlobalThunk {
 public:
  PlainGlobalThunk(Name* name, Value* value);

  Value* eval() override { return value_; }
  void assign(Value* value) override;
  void gc_trace() override;

 private:
  Value* value_;
};

// A global whose value the engine asks its getter for at every read; without a setter it is read-only.
class HOSTSDK_API SystemGlobalThunk : public GlobalThunk {
 public:
  using Getter = Value* (*)();
  using Setter = Value* (*)(Value*);

  SystemGlobalThunk(Name* name, Getter getter, Setter setter);

  void redefine(Getter getter, Setter setter);

  // The getter's value; undefined when it gives null.
  Value* eval() override;
  // Calls the setter; a read-only global throws RuntimeError.
  void assign(Value* value) override;

 private:
  Getter getter_;
  Setter setter_;
};

// Entries by name. The entries of the global table are roots of the collector.
class HOSTSDK_API HashTable : public HostHeapOperators {
 public:
  // The entry stored under `name`, or null.
  Value* get(Name* name) const;
  // Stores `entry` under `name`, replacing what was there.
  void put(Name* name, Value* entry);
  void remove(Name* name);

 private:
  friend class GlobalTable;

  std::unordered_map<Name*, Value*> entries_;
};

// The global table: null until init_HostScript.
extern HOSTSDK_API HashTable* globals;

// Defines, or redefines, the system global `name`: its getter is called at every read, its setter (null:
// the global is read-only) at every assignment from script. Initialises the engine if it is not yet.
HOSTSDK_API void define_system_global_replace(const MCHAR* name, Value* (*getter)(), Value* (*setter)(Value*));
