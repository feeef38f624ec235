// Random sessions over the default host user interface, written in the harness's own scenario language
// from its step table: the same seed always gives the same scenario.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The scenario lines of one session: the default user interface, a scene, answers and a binding, then
// random steps of every kind the harness knows (expectations aside). Steps only name windows, nodes,
// functions and saved values that exist when they run, so that a session never stops at a scenario error.
std::vector<std::string> generateSession(std::uint64_t seed);

// The harness's step kinds that the generator has no words for; empty when it covers the whole table
// (expectations aside, which check rather than act).
std::vector<std::string> stepKindsNotGenerated();
