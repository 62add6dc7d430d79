tiltopia_test(camera_tests engine/camera/CameraTest.cpp)
