tiltopia_test(pinball_tests pinball/TableTest.cpp pinball/PiecesTest.cpp)
target_link_libraries(pinball_tests PRIVATE tiltopia_game)
# The table in the real app, through the automation interface.
tiltopia_test(pinball_script_tests pinball/TableScriptTest.cpp)
target_link_libraries(pinball_script_tests PRIVATE tiltopia_app)
# The pinball player's short run: the real table played in-process by both styles.
tiltopia_test(pinball_player_tests pinball/TablePlayerTest.cpp)
target_link_libraries(pinball_player_tests PRIVATE pinball_player_kit)
