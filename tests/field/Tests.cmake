tiltopia_test(field_tests field/ForceZonesTest.cpp field/PassagesTest.cpp)
target_link_libraries(field_tests PRIVATE tiltopia_game)
# The field pieces as the play scene builds them.
tiltopia_test(field_builders_tests field/FieldBuildersTest.cpp)
target_link_libraries(field_builders_tests PRIVATE tiltopia_content)
