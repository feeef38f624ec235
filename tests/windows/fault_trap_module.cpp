// A module of the test's own with a function that stops at an illegal instruction, so that a fault has
// its address inside the module.
#include <windows.h>

// ud2 is two bytes long: a handler that steps over it lets the function return.
extern "C" __declspec(dllexport) void trapInModule() { asm volatile("ud2"); }
