# GoogleTest and GoogleMock for the cross build, built from Debian's source package (googletest in
# /usr/src/googletest), as the same GTest:: targets that find_package(GTest) gives natively.
set(VLXR_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree (Debian package googletest)")
if(NOT EXISTS ${VLXR_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${VLXR_GOOGLETEST_SOURCE}: install the Debian package googletest")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE) # Windows threads, not winpthread
add_subdirectory(${VLXR_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
