// The MinGW-w64 C run time's DLL start-up calls the TLS initialiser that __dyn_tls_init_callback names
// and so links its TLS support, which gives the image a TLS directory with two TLS callbacks. The module
// has no static TLS to initialise (its one per-thread pointer is in a TLS index of its own, and the C++
// run time's thread-locals are emulated through TLS indexes), so a null callback defined here keeps that
// support out: the image has no TLS directory, the loader runs none of the module's code on the host's
// thread starts and ends, and DisableThreadLibraryCalls takes effect.
#include <windows.h>

extern "C" const PIMAGE_TLS_CALLBACK __dyn_tls_init_callback = nullptr;
