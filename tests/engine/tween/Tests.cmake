tiltopia_test(tween_tests engine/tween/TweenTest.cpp)
