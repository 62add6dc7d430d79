target_sources(tt_engine PRIVATE files/OutputFile.cpp)
