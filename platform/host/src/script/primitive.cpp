#include <hostsdk/script/primitive.h>

#include <hostsdk/script/globals.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "construction_journal.h"
#include "engine_lock.h"
#include "global_table.h"
#include "primitives.h"

namespace {

// Never destroyed: modules destroy their static primitives while the process exits.
std::vector<Primitive*>& livePrimitives() {
  static auto* const primitives = new std::vector<Primitive*>;
  return *primitives;
}

}  // namespace

// The initialisation flags select behaviour this engine does not have; every primitive is a global.
Primitive::Primitive(const MCHAR* name, Function fn, short) : name_(name), fn_(fn) {
  constructionjournal::record(std::wstring(L"Primitive ") + name_.data());
  std::lock_guard hold(engineLock());
  livePrimitives().push_back(this);
  if (globals) {
    try {
      define_as_global();
    } catch (...) {
      livePrimitives().pop_back();
      throw;
    }
  }
}

Primitive::~Primitive() {
  std::lock_guard hold(engineLock());
  auto& primitives = livePrimitives();
  primitives.erase(std::remove(primitives.begin(), primitives.end(), this), primitives.end());
  GlobalTable::removeEntriesHolding(this);
}

Value* Primitive::apply(Value** arg_list, int count, CallContext*) { return fn_(arg_list, count); }

std::wstring Primitive::to_display_string() { return std::wstring(name_.data()) + L"()"; }

void Primitive::define_as_global() { GlobalTable::define(Name::intern(name_.data()), this); }

namespace primitives {

void defineAll() {
  std::lock_guard hold(engineLock());
  // Iterates a copy: an override of define_as_global may construct or destroy primitives.
  const std::vector<Primitive*> existing = livePrimitives();
  for (Primitive* primitive : existing) primitive->define_as_global();
}

}  // namespace primitives
