# The Windows build's programs run under Wine, our independent Win32 (Debian packages wine64 and
# xvfb): cmake/wine-run.sh is the cross-compiling emulator, so CTest starts every Windows test
# program through it and gtest_discover_tests lists tests through it. Each run gets a fresh copy of
# the prefix template below (made on first use), a virtual display and a time-out.
#
# To run any other Windows program the same way, a test names the emulator as its command:
#   add_test(NAME ... COMMAND ${VLXR_WINE_RUN} $<TARGET_FILE:program> ARGUMENT...)
# (add_test with a target's name as COMMAND adds the emulator by itself.)
set(VLXR_WINE_PREFIX_TEMPLATE ${CMAKE_BINARY_DIR}/wine/prefix)
set(VLXR_WINE_RUN ${CMAKE_SOURCE_DIR}/cmake/wine-run.sh ${VLXR_WINE_PREFIX_TEMPLATE})
set(CMAKE_CROSSCOMPILING_EMULATOR ${VLXR_WINE_RUN})
