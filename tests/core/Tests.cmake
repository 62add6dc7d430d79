tiltopia_test(core_game_tests core/GameManagerTest.cpp core/TouchTest.cpp core/SpawnTest.cpp)
target_link_libraries(core_game_tests PRIVATE tiltopia_game)
