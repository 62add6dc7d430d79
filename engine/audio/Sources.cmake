# Sound: clips, sources, the mixer and the SDL device, generated sounds.
target_sources(tt_engine PRIVATE
  audio/AudioClip.cpp
  audio/AudioSource.cpp
  audio/AudioMixer.cpp
  audio/AudioDevice.cpp
  audio/AudioSystem.cpp
  audio/SoundSynth.cpp
  audio/VoiceClips.cpp
  audio/WavWriter.cpp)
find_package(PkgConfig REQUIRED)
pkg_check_modules(TT_AUDIO_SDL2 REQUIRED IMPORTED_TARGET sdl2)
target_link_libraries(tt_engine PUBLIC PkgConfig::TT_AUDIO_SDL2)
target_include_directories(tt_engine SYSTEM PUBLIC ${TT_AUDIO_SDL2_INCLUDE_DIRS})
