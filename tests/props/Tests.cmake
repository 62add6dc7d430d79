tiltopia_test(props_tests props/PropsTest.cpp)
target_link_libraries(props_tests PRIVATE tiltopia_game)
