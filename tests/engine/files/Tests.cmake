tiltopia_test(files_tests engine/files/OutputFileTest.cpp)
