target_sources(tt_engine PRIVATE automation/JsonWriter.cpp)
