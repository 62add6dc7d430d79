target_sources(tiltopia_game PRIVATE screens/ScreenManager.cpp screens/ScreenModule.cpp screens/ScreenBounds.cpp)
