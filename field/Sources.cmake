target_sources(tiltopia_game PRIVATE field/FieldEnums.cpp field/Propel.cpp field/Suction.cpp field/Wheel.cpp
               field/Killer.cpp field/Teleporter.cpp field/OneWayCollider.cpp)
