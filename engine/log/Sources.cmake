target_sources(tt_engine PRIVATE log/Log.cpp)
