target_sources(tiltopia_game PRIVATE props/SpriteAnimation.cpp props/PacDude.cpp props/LightingManager.cpp)
