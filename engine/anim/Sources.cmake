# Clip animation: keyframed clips played by name on an object and its descendants.
target_sources(tt_engine PRIVATE
  anim/AnimationClip.cpp
  anim/Animation.cpp)
