tiltopia_test(audio_tests
  engine/audio/AudioClipTest.cpp
  engine/audio/AudioSourceTest.cpp
  engine/audio/MixerTest.cpp
  engine/audio/SoundSynthTest.cpp
  engine/audio/VoiceClipsTest.cpp)
# Its own program: it replaces the global allocator to count allocations.
tiltopia_test(audio_steady_tests engine/audio/SteadyFrameTest.cpp)
