// The space that vlxr-reentrancy explores: starting states, triggers (inputs that raise a script event)
// and the actions of the handler of the trigger's event, one deep or, with a second trigger injected from
// that handler, two deep. Each combination is a scenario of the harness's language.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One combination, by the index of each of its choices.
struct Combination {
  std::size_t state = 0;
  std::size_t clients = 0;  // clients besides the default one: 0, 1 or 2
  std::size_t trigger = 0;
  std::size_t action = 0;
  // The second trigger and the action of its own handler. It comes as input while the first handler runs,
  // queued before that handler's action (which decides how it is pumped), or, injected, is run from the
  // handler after its action, so that its events nest in the handler's.
  std::optional<std::size_t> innerTrigger;
  std::size_t innerAction = 0;
  bool injected = false;
};

// Every combination has a number from 0 to combinationCount() - 1.
std::uint64_t combinationCount();
Combination combination(std::uint64_t number);

// The fixed slice that CTest runs: every starting state, client count, trigger and action at least once at
// each depth. Part `part` of `parts` of it (every parts-th number from the part-th).
std::vector<std::uint64_t> slice(unsigned part, unsigned parts);

// The combination as scenario lines, and in words (its starting state, trigger and actions).
std::vector<std::string> combinationLines(const Combination& combination);
std::string describe(const Combination& combination);
