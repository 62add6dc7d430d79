tiltopia_test(widgets_tests
  engine/widgets/TouchTest.cpp
  engine/widgets/ControlsTest.cpp
  engine/widgets/LayoutTest.cpp
  engine/widgets/SteadyFrameTest.cpp
  engine/widgets/AllocationCount.cpp)
