target_sources(tiltopia_game PRIVATE ui/Utils.cpp ui/CheatManager.cpp)
