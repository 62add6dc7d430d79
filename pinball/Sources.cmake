target_sources(tiltopia_game PRIVATE pinball/PinBallModule.cpp pinball/TopDiamond.cpp pinball/BlinkerSprite.cpp
               pinball/Blinker.cpp pinball/TouchTrigger.cpp pinball/LevelMeter.cpp pinball/LevelRect.cpp
               pinball/IncrementLevelMeter.cpp pinball/ZoomMeter.cpp pinball/Flipper.cpp
               pinball/FlipperInputController.cpp pinball/FlipperGuard.cpp pinball/BallNudge.cpp
               pinball/PinBallRewardParticle.cpp
               pinball/ParticleSpinner.cpp)
