target_sources(tiltopia_game PRIVATE music/MusicModule.cpp music/MusicNote.cpp music/StaffNote.cpp)
