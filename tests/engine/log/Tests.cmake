tiltopia_test(log_tests engine/log/LogTest.cpp)
