tiltopia_bench(physics_bench physics/PhysicsBench.cpp)
