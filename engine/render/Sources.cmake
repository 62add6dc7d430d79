# Drawing: the world as the camera sees it, the overlay canvas, screenshots; the frame is drawn in
# software and shown through SDL2.
target_sources(tt_engine PRIVATE
  render/Compositor.cpp
  render/DamageRegion.cpp
  render/Renderer.cpp
  render/GraphicsDevice.cpp
  render/TextureCache.cpp
  render/ShapeImages.cpp
  render/SdlCanvas.cpp
  render/Material.cpp
  render/Drawable.cpp
  render/MeshRenderer.cpp
  render/SpriteRenderer.cpp
  render/SpriteFrames.cpp
  render/Light.cpp
  render/TrailRenderer.cpp
  render/ParticleSystem.cpp
  render/RenderSystem.cpp
  render/ColliderOverlay.cpp
  render/WindowShape.cpp)
if(EMSCRIPTEN)
  target_sources(tt_engine PRIVATE render/WebCanvas.cpp)
endif()

find_package(PkgConfig REQUIRED)
# Imported targets: their include folders reach every user as SYSTEM includes.
pkg_check_modules(TT_RENDER_SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(TT_RENDER_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
# libstb carries the compiled image writer, so no source file defines its implementation macro.
pkg_check_modules(TT_RENDER_STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(tt_engine PUBLIC PkgConfig::TT_RENDER_SDL2 PkgConfig::TT_RENDER_TTF PkgConfig::TT_RENDER_STB)
# pixman blends and resamples the frame in software.
pkg_check_modules(TT_RENDER_PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
target_link_libraries(tt_engine PUBLIC PkgConfig::TT_RENDER_PIXMAN)
# On X11 the window's real size and the window manager's abilities are asked of the X server.
find_package(X11)
if(X11_FOUND)
  target_compile_definitions(tt_engine PRIVATE TT_HAVE_X11)
  target_link_libraries(tt_engine PRIVATE X11::X11)
endif()
