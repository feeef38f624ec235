// The script values a scenario run holds, kept reachable for the collector (which in the stress mode
// collects at every allocation): all of them in one script array on a value-locals frame of the thread,
// and the values that steps saved under a name.
#pragma once

#include <hostsdk/hostsdk.h>

#include <map>
#include <string>

#include "scenario.h"

class KeptValues {
 public:
  KeptValues();
  KeptValues(const KeptValues&) = delete;
  KeptValues& operator=(const KeptValues&) = delete;

  // Keeps the value until the run ends and returns it.
  Value* keep(Value* value);
  void save(const std::string& name, Value* value) { saved_[name] = keep(value); }
  // Throws ScenarioError for a name that was not saved.
  Value* saved(const Step& step, const std::string& name) const;

 private:
  ScopedValueLocals frame_{1};  // slot 0 holds the array of kept values
  std::map<std::string, Value*> saved_;
};
