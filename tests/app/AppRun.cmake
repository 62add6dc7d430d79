add_test(NAME app_run COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/app_run_test.sh $<TARGET_FILE:tiltopia>)
set_tests_properties(app_run PROPERTIES TIMEOUT 120)
add_test(NAME app_hostile_input
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/app_hostile_input_test.sh $<TARGET_FILE:tiltopia>)
set_tests_properties(app_hostile_input PROPERTIES TIMEOUT 300)

# The windowed program on a virtual X display, driven by xdotool; the helper closes its window as a
# window manager would.
find_package(X11)
if(X11_FOUND)
  add_executable(close_window support/CloseWindow.cpp)
  target_link_libraries(close_window PRIVATE X11::X11 tiltopia_warnings)
  add_test(NAME app_window COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/window_test.sh $<TARGET_FILE:tiltopia>
                                   $<TARGET_FILE:close_window>)
  set_tests_properties(app_window PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()
# The README's pictures of every screen: the script that makes them still runs.
add_test(NAME app_screens_tour
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/screens_tour_test.sh $<TARGET_FILE:tiltopia>)
set_tests_properties(app_screens_tour PROPERTIES TIMEOUT 120)
