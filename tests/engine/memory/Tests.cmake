tiltopia_test(memory_tests engine/memory/BlockPoolTest.cpp)
