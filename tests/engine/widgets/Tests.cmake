tiltopia_test(widgets_tests
  engine/widgets/TouchTest.cpp
  engine/widgets/ControlsTest.cpp
  engine/widgets/LayoutTest.cpp
  engine/widgets/SteadyFrameTest.cpp)
target_link_libraries(widgets_tests PRIVATE tiltopia_alloc_counter)
