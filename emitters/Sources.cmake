target_sources(tiltopia_game PRIVATE emitters/BubbleCannon.cpp emitters/JetStream.cpp emitters/JetStreamManager.cpp)
