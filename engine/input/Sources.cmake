# Input: the touch list and accelerometer (InputSystem) and its backends. Only the SDL backend needs SDL.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TT_INPUT_SDL2 REQUIRED IMPORTED_TARGET GLOBAL sdl2)
target_sources(tt_engine PRIVATE
  input/InputBackend.cpp
  input/InputSystem.cpp
  input/KeyTilt.cpp
  input/MergedInputBackend.cpp
  input/ScriptedInputBackend.cpp
  input/SdlInputBackend.cpp)
target_link_libraries(tt_engine PUBLIC PkgConfig::TT_INPUT_SDL2)
