#!/bin/sh
# Runs a compile or link command of the Windows build with the Win32 thread model's compiler in place of
# the POSIX one (x86_64-w64-mingw32-g++-win32 for x86_64-w64-mingw32-g++-posix): the C++ run time linked
# in then brings no threads library, and with it no TLS callback.
#
#   win32-thread-model.sh COMPILER ARGUMENT...   (CMake's compiler and linker launcher)
set -eu
compiler=$1
shift
case $compiler in
  *-posix) exec "${compiler%-posix}-win32" "$@" ;;
  *) echo "$0: $compiler is not a MinGW-w64 compiler of the POSIX thread model" >&2; exit 2 ;;
esac
