target_sources(tiltopia_game PRIVATE objects/BallBase.cpp objects/Ball.cpp objects/Bubble.cpp objects/Comet.cpp
               objects/Planet.cpp objects/SportsBall.cpp objects/Fruit.cpp)
