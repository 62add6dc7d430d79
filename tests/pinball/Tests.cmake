tiltopia_test(pinball_tests pinball/TableTest.cpp pinball/PiecesTest.cpp)
target_link_libraries(pinball_tests PRIVATE tiltopia_game)
