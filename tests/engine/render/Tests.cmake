tiltopia_test(render_tests
  engine/render/DrawingTest.cpp
  engine/render/CompositorTest.cpp
  engine/render/DamageRegionTest.cpp
  engine/render/ColliderOverlayTest.cpp
  engine/render/EffectsTest.cpp
  engine/render/GraphicsDeviceTest.cpp)

# A real window on a virtual X display: what each way of showing frames puts in the window.
find_package(X11 REQUIRED)
add_executable(render_window_tests engine/render/WindowPresentTest.cpp)
target_link_libraries(render_window_tests PRIVATE tt_engine tiltopia_warnings tiltopia_alloc_counter X11::X11
                                                  GTest::gtest GTest::gtest_main)
add_test(NAME render_window COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/support/with_xvfb.sh
                                    $<TARGET_FILE:render_window_tests>)
set_tests_properties(render_window PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
