tiltopia_test(emitters_tests emitters/BubbleCannonTest.cpp emitters/JetStreamTest.cpp emitters/EmitterBuildersTest.cpp
              emitters/CannonTouchTest.cpp emitters/ServicesTest.cpp)
target_link_libraries(emitters_tests PRIVATE tiltopia_game tiltopia_content)
