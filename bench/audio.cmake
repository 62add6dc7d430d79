tiltopia_bench(audio_bench audio/MixerBench.cpp)
