target_sources(tt_engine PRIVATE resources/Resources.cpp)
target_compile_definitions(tt_engine PRIVATE TILTOPIA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                           TILTOPIA_BUILD_DIR="${PROJECT_BINARY_DIR}")
