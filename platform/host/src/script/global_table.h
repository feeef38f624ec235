// The engine's side of the global table: creating and dropping it, defining and assigning globals, and
// its entries as roots of the collector.
#pragma once

#include <hostsdk/script/globals.h>

class GlobalTable {
 public:
  // Creates the (empty) table unless there is one; answers whether it did.
  static bool create();
  // Drops the table: the engine is no longer initialised.
  static void destroy();

  static void markEntries();

  // Makes `name` a plain global holding `value`, replacing an entry of any other kind.
  static void define(Name* name, Value* value);
  // Script's `name = value`: a new plain global, or the existing entry's assignment.
  static void assign(Name* name, Value* value);
  // Removes every plain global that holds `value` (and empties it, for whoever still holds the entry).
  static void removeEntriesHolding(Value* value);
};
