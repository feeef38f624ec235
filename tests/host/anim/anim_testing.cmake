# The animation core's test support: scenes, controllers and matrices compared, for the host layer's
# tests and the plug-in's controller tests.
add_library(host_anim_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/anim_testing.cpp)
target_link_libraries(host_anim_test_support PUBLIC hostcontrol GTest::gtest)
target_include_directories(host_anim_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
vlxr_warnings(host_anim_test_support)
