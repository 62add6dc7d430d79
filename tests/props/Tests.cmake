tiltopia_test(props_tests props/PropsTest.cpp props/PickupTest.cpp props/WeatherTest.cpp
  props/SmallBehavioursTest.cpp props/NumberCubeTest.cpp)
target_link_libraries(props_tests PRIVATE tiltopia_game)
