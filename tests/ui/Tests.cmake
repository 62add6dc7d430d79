tiltopia_test(ui_tests ui/UtilsTest.cpp ui/GlobalSoundsTest.cpp ui/UITest.cpp ui/OptionsMenuTest.cpp
              ui/ParentLockTest.cpp ui/LanguageTest.cpp)
target_link_libraries(ui_tests PRIVATE tiltopia_game tiltopia_content)
