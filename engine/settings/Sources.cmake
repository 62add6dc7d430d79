target_sources(tt_engine PRIVATE settings/SettingsStore.cpp)
target_sources(tt_engine PRIVATE settings/Prefs.cpp)
