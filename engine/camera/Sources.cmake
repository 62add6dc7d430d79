target_sources(tt_engine PRIVATE camera/Camera.cpp)
