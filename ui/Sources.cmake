target_sources(tiltopia_game PRIVATE ui/Utils.cpp ui/CheatManager.cpp ui/GlobalSounds.cpp ui/UI.cpp ui/DBug.cpp
               ui/ReloadScene.cpp ui/OptionsMenu.cpp ui/ParentLock.cpp ui/Language.cpp ui/MessageCatalogues.cpp ui/LocalizedText.cpp
               ui/SpokenClips.cpp ui/Localizer.cpp
               ui/FingerHintPress.cpp)
