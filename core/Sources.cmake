target_sources(tiltopia_game PRIVATE core/Enums.cpp core/GameManager.cpp core/GameManagerTouch.cpp
               core/GameManagerSpawn.cpp core/SpawnZone.cpp)
