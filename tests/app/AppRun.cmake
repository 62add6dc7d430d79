add_test(NAME app_run COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/app_run_test.sh $<TARGET_FILE:tiltopia>)
set_tests_properties(app_run PROPERTIES TIMEOUT 120)
add_test(NAME app_hostile_input
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/app_hostile_input_test.sh $<TARGET_FILE:tiltopia>)
set_tests_properties(app_hostile_input PROPERTIES TIMEOUT 300)

# The windowed program on a virtual X display, driven by xdotool; the helper closes its window as a
# window manager would.
find_package(X11 REQUIRED)
add_executable(close_window support/CloseWindow.cpp)
target_link_libraries(close_window PRIVATE X11::X11 tiltopia_warnings)
add_test(NAME app_window COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/window_test.sh $<TARGET_FILE:tiltopia>
                                 $<TARGET_FILE:close_window>)
set_tests_properties(app_window PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
add_test(NAME app_window_texture COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/window_test.sh $<TARGET_FILE:tiltopia>
                                         $<TARGET_FILE:close_window> texture)
set_tests_properties(app_window_texture PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)

# The monkey (tools/monkey): its invariant checks, and a short run of random play at several display
# sizes. A long run is one command, see the README.
tiltopia_test(monkey_tests tools/DumpCheckerTest.cpp)
target_link_libraries(monkey_tests PRIVATE monkey_kit)
add_test(NAME monkey_short
         COMMAND monkey --app $<TARGET_FILE:tiltopia> --runs 6 --seconds 20 --seed 7 --jobs 2
                 --displays 1080x1920,1280x720,2560x1080,1000x1000,1080x2400)
set_tests_properties(monkey_short PROPERTIES TIMEOUT 600)
# The README's pictures of every screen: the script that makes them still runs.
add_test(NAME app_screens_tour
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/screens_tour_test.sh $<TARGET_FILE:tiltopia>)
set_tests_properties(app_screens_tour PROPERTIES TIMEOUT 120)
add_test(NAME app_outputs COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/app_outputs_test.sh $<TARGET_FILE:tiltopia>)
set_tests_properties(app_outputs PROPERTIES TIMEOUT 300)
add_test(NAME app_window_limits COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/window_limits_test.sh $<TARGET_FILE:tiltopia>)
set_tests_properties(app_window_limits PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
