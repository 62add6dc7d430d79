tiltopia_bench(startup_bench startup/StartupBench.cpp)
