tiltopia_test(settings_tests engine/settings/SettingsStoreTest.cpp)
