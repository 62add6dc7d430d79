tiltopia_test(core_tests
  engine/core/LifecycleTest.cpp
  engine/core/SchedulerTest.cpp
  engine/core/TransformTest.cpp
  engine/core/RandomTest.cpp)
