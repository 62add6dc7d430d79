tiltopia_test(physics_tests
  engine/physics/RigidbodyTest.cpp
  engine/physics/ContactTest.cpp
  engine/physics/RaycastTest.cpp
  engine/physics/HingeJointTest.cpp
  engine/physics/CcdTest.cpp
  engine/physics/PileTest.cpp
  engine/physics/PooledBodyTest.cpp
  engine/physics/TriggerTimingTest.cpp
  engine/physics/IslandBatcherTest.cpp)
target_link_libraries(physics_tests PRIVATE tiltopia_alloc_counter)
