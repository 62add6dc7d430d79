# Installs the build and unpacks its Debian package into temporary folders and runs those copies.
add_test(NAME packaging_install COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${PROJECT_BINARY_DIR}
                                        $<TARGET_FILE:tiltopia>)
set_tests_properties(packaging_install PROPERTIES TIMEOUT 300)
