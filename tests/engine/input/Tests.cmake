tiltopia_test(input_tests
  engine/input/InputSystemTest.cpp
  engine/input/KeyTiltTest.cpp
  engine/input/SdlInputBackendTest.cpp
  engine/input/MergedInputBackendTest.cpp)
