tiltopia_test(render_tests
  engine/render/DrawingTest.cpp
  engine/render/CompositorTest.cpp
  engine/render/ColliderOverlayTest.cpp
  engine/render/EffectsTest.cpp)
