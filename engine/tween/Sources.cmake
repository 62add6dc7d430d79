target_sources(tt_engine PRIVATE
  tween/Ease.cpp
  tween/TweenManager.cpp)
