tiltopia_test(ui_tests ui/UtilsTest.cpp ui/GlobalSoundsTest.cpp ui/UITest.cpp)
target_link_libraries(ui_tests PRIVATE tiltopia_game)
