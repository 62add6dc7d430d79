# The art kit: a small vector painter and the pictures it paints.
target_sources(tt_engine PRIVATE
  art/Shape.cpp
  art/Paint.cpp
  art/Painter.cpp
  art/ArtKit.cpp
  art/PictureStore.cpp
  art/ArtCommon.cpp
  art/ArtFaces.cpp
  art/ArtSpace.cpp
  art/ArtButtons.cpp
  art/ArtLogo.cpp
  art/ArtWeather.cpp
  art/ArtThings.cpp
  art/ArtMachine.cpp
  art/ArtGarden.cpp
  art/ArtToys.cpp
  art/ArtBackdrops.cpp
  art/ArtPinball.cpp)

# Stored pictures carry the version of the program that painted them.
set_source_files_properties(art/PictureStore.cpp PROPERTIES
  COMPILE_DEFINITIONS "TILTOPIA_VERSION=\"${PROJECT_VERSION}\"")

# A contact sheet of every picture, for looking at the art (not part of the app).
add_executable(art_preview ${PROJECT_SOURCE_DIR}/tools/art_preview.cpp)
target_link_libraries(art_preview PRIVATE tt_engine tiltopia_warnings)
