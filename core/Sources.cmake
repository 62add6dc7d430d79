target_sources(tiltopia_game PRIVATE core/Enums.cpp)
