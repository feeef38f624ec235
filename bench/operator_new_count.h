// The count of every operator new of the process, for benchmarks whose measured path must not allocate.
#pragma once

#include <cstddef>

// Calls of operator new since the process started: the plug-in's, the host layer's and the benchmark's own.
std::size_t operatorNewCount();
