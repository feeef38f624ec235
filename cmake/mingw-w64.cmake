# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Stack cookies in every function with arrays or addresses of locals, and the checked forms of the C run
# time's copying functions (their checks, like the cookie's, come from the static libssp). Debug
# information for the symbols packages: the release binaries are stripped after linking
# (cmake/ReleaseBinaries.cmake).
set(hardening "-fstack-protector-strong -D_FORTIFY_SOURCE=2 -g")
set(CMAKE_C_FLAGS_INIT "${hardening}")
# Each binary carries its own C++ run time and threads library, so that it imports only system DLLs
# (and ours) and loads on a bare Windows. A MODULE library (the plug-in) takes its own flags.
set(CMAKE_CXX_FLAGS_INIT "${hardening} -static-libgcc -static-libstdc++")
# Every binary asks for Windows Vista (6.0) or later; the DLLs, which have no console of their own, are
# marked for the GUI subsystem as Windows' own DLLs are. Address space layout randomisation with 64-bit
# addresses and data execution prevention are the linker's defaults, and .ci/run checks them.
set(subsystem_version "-Wl,--major-subsystem-version,6,--minor-subsystem-version,0")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static ${subsystem_version}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -Wl,--subsystem,windows ${subsystem_version}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -Wl,--subsystem,windows ${subsystem_version}")
# The plug-in is compiled and linked with the Win32 thread model's compilers (cmake/Plugin.cmake).
set(VLXR_WIN32_THREAD_MODEL_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/win32-thread-model.sh)
