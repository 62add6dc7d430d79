tiltopia_test(audio_tests
  engine/audio/AudioClipTest.cpp
  engine/audio/AudioSourceTest.cpp
  engine/audio/MixerTest.cpp
  engine/audio/SoundSynthTest.cpp
  engine/audio/VoiceClipsTest.cpp
  engine/audio/WavWriterTest.cpp)
# Its own program: it counts allocations with the replaced global allocator.
tiltopia_test(audio_steady_tests engine/audio/SteadyFrameTest.cpp)
target_link_libraries(audio_steady_tests PRIVATE tiltopia_alloc_counter)
