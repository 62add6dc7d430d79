# Physics on Bullet 3 (single precision). Bullet has no imported targets here; pkg-config gives its
# include directory and libraries, and the headers are included as SYSTEM so our warnings stay ours.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TT_BULLET REQUIRED bullet)
target_sources(tt_engine PRIVATE
  physics/Physics.cpp
  physics/PhysicsWorld.cpp
  physics/Rigidbody.cpp
  physics/Collider.cpp
  physics/HingeJoint.cpp
  physics/IslandBatcher.cpp)
target_include_directories(tt_engine SYSTEM PUBLIC ${TT_BULLET_INCLUDE_DIRS})
target_link_libraries(tt_engine PUBLIC BulletDynamics BulletCollision LinearMath)
