tiltopia_test(script_tests app/automation/ScriptTest.cpp)
target_link_libraries(script_tests PRIVATE tiltopia_app)
