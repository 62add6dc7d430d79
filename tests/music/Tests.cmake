tiltopia_test(music_tests music/MusicModuleTest.cpp music/NotesTest.cpp)
target_link_libraries(music_tests PRIVATE tiltopia_game)

# The music screen's builder. Until the content library lists it, the test compiles it itself.
tiltopia_test(music_content_tests music/MusicBuildersTest.cpp)
target_link_libraries(music_content_tests PRIVATE tiltopia_content)
get_target_property(music_content_sources tiltopia_content SOURCES)
if(NOT "MusicBuilders.cpp" IN_LIST music_content_sources)
  target_sources(music_content_tests PRIVATE ${PROJECT_SOURCE_DIR}/content/MusicBuilders.cpp)
endif()
