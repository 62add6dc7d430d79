target_sources(tt_engine PRIVATE
  core/Object.cpp
  core/Transform.cpp
  core/GameObject.cpp
  core/Component.cpp
  core/Behaviour.cpp
  core/Scene.cpp
  core/Engine.cpp
  math/Quat.cpp
  random/Random.cpp
  schedule/Scheduler.cpp
  schedule/RoutineRunner.cpp)
