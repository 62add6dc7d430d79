#pragma once
// A fading ribbon behind a moving object. While emitting, the object's world position is recorded
// whenever it has moved at least minVertexDistance from the last point; each point lives `time`
// seconds of game time. The ribbon runs from the object (age 0: startWidth, startColor) back to the
// oldest point (age `time`: endWidth, endColor), widths in world units. A time of zero or less shows
// no trail and keeps no points (setting it back starts a fresh trail). At most kCapacity points are
// kept (the oldest go first); the buffers are fixed, so a steady frame allocates nothing.
#include <cstddef>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/Drawable.h"
#include "engine/memory/BlockPool.h"

namespace tt {

class TrailRenderer : public Drawable {
 public:
  static constexpr size_t kCapacity = 256;

  /// Has the block pool keep the points of inCount trails ready (the most that can be in play at
  /// once), so that a screen filling up with streaks never allocates.
  static void ReserveTrails(size_t inCount);

  /// Seconds a point stays.
  float time = 1.f;
  float startWidth = 1.f;
  float endWidth = 0.f;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  /// Records new points while true; the recorded ones still fade out when false.
  bool emitting = true;
  /// World units the object must move before a new point is recorded.
  float minVertexDistance = 0.1f;

  TrailRenderer();

  /// Forgets every recorded point.
  void Clear();
  /// Points recorded and not yet expired.
  size_t PointCount() const { return m_Points.size(); }
  /// Length in world units from the object's position along the recorded points to the oldest one.
  float Length() const;

  void OnEnable() override;
  void Simulate(float inDelta) override;
  void Draw(const DrawContext& inContext) override;

 private:
  struct Point {
    Vec3 position;
    double born = 0.0;
  };
  std::vector<Point, PoolAllocator<Point>> m_Points;  // oldest first; recycled memory, made with every comet
  double m_Clock = 0.0;         // game seconds this trail has simulated
};

}  // namespace tt
