tiltopia_test(objects_tests objects/BallTest.cpp objects/BubbleTest.cpp objects/SpaceObjectsTest.cpp)
target_link_libraries(objects_tests PRIVATE tiltopia_game)
