target_sources(tiltopia_app PRIVATE automation/Script.cpp)
