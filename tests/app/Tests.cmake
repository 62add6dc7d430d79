tiltopia_test(app_tests app/CommandLineTest.cpp)
target_link_libraries(app_tests PRIVATE tiltopia_app)
