# Worker threads for start-up work (sounds made in the background, large pictures painted in bands).
target_sources(tt_engine PRIVATE
  jobs/Task.cpp
  jobs/JobPool.cpp)
find_package(Threads REQUIRED)
target_link_libraries(tt_engine PUBLIC Threads::Threads)
