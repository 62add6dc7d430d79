# Recycled memory for what play makes and unmakes (scene objects, Bullet's allocations).
target_sources(tt_engine PRIVATE memory/BlockPool.cpp)
