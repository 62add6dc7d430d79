tiltopia_bench(render_bench render/RenderBench.cpp)
tiltopia_bench(screen_draw_bench render/ScreenDrawBench.cpp)
target_link_libraries(screen_draw_bench PRIVATE tiltopia_content tiltopia_alloc_counter)

# Not a timing: the pictures of every screen drawn by the compositor and by SDL, side by side.
add_executable(screen_pictures render/ScreenPictures.cpp)
target_link_libraries(screen_pictures PRIVATE tt_engine tiltopia_content tiltopia_warnings)
