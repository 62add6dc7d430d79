add_test(NAME app_run COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/app_run_test.sh $<TARGET_FILE:tiltopia>)
set_tests_properties(app_run PROPERTIES TIMEOUT 120)
add_test(NAME app_hostile_input
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/app_hostile_input_test.sh $<TARGET_FILE:tiltopia>)
set_tests_properties(app_hostile_input PROPERTIES TIMEOUT 300)
