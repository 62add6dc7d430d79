# Tests that play the real play scene the way a child would, one file a screen or a theme.
tiltopia_test(scene_tests
  scene/BallScreenTest.cpp
  scene/BubbleScreenTest.cpp
  scene/CloudShapeTest.cpp
  scene/CometFrameTest.cpp
  scene/DragTest.cpp
  scene/FacingTest.cpp
  scene/FingerHintPanTest.cpp
  scene/LetterBoardTileTest.cpp
  scene/MusicScreenTest.cpp
  scene/NumberScreenTest.cpp
  scene/OptionsTest.cpp
  scene/PanTest.cpp
  scene/PinballTest.cpp
  scene/SoundTest.cpp
  scene/SpaceScreenTest.cpp
  scene/TurnedPicturesTest.cpp
  scene/ZoneFirstStepTest.cpp
  scene/MachineScreenTest.cpp
  scene/GardenScreenTest.cpp
  scene/EveryToyTest.cpp
  scene/DisplayShapeTest.cpp
  scene/DamageDrawingTest.cpp
  scene/OverlayButtonsTest.cpp
  scene/LanguageTest.cpp
  scene/QuickTapTest.cpp
  scene/TouchTargetTest.cpp
  scene/TouchAnswerTest.cpp
)
target_link_libraries(scene_tests PRIVATE tiltopia_content)

# The same play, counted at the allocator: its own program, as it replaces the allocator's entry points.
tiltopia_test(scene_alloc_tests scene/SteadyPlayTest.cpp)
target_link_libraries(scene_alloc_tests PRIVATE tiltopia_content tiltopia_alloc_counter)
set_target_properties(scene_alloc_tests PROPERTIES ENABLE_EXPORTS ON)  # names in TT_MALLOC_BACKTRACE traces
