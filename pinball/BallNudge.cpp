/*
 * Works in two passes per physics step, only while its table is the current screen. The first
 * times the active balls against anchor points kept in a fixed set of entries, pushes those that
 * stayed put too long and notes where they were. The second uses those places to push stopped
 * neighbours. A push restarts the entry's clock, so with the default times no ball is pushed twice
 * in one step.
 */
#include "pinball/BallNudge.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "screens/ScreenManager.h"
#include "screens/ScreenModule.h"

namespace tiltopia {

// Searches all entries before claiming a free one, so a ball never holds two. Null means all 24
// are taken, and the caller skips that ball for this step.
BallNudge::Entry* BallNudge::Slot(const tt::Ref<tt::GameObject>& inBall, const tt::Vec3& inAt) {
  Entry* free = nullptr;
  for (Entry& e : m_Entries) {
    if (e.ball && e.ball == inBall) return &e;
    if (free == nullptr && !e.ball) free = &e;
  }
  if (free != nullptr) *free = {inBall, inAt, 0.f};
  return free;
}

bool BallNudge::OnABat(const tt::Vec3& inAt) const {
  for (const tt::Ref<tt::GameObject>& bat : _Bats) {
    const tt::GameObject* b = bat.Get();
    if (b == nullptr) continue;
    const tt::Vec3 c = b->GetTransform().Position();
    if (std::hypot(inAt.x - c.x, inAt.y - c.y) < _BatReach) return true;
  }
  return false;
}

void BallNudge::Push(Entry& ioEntry, tt::Rigidbody& ioBody, const tt::Vec3& inAt) {
  // Up against gravity (whichever way the device is held), and to a side chosen at random.
  const tt::Vec3 g = tt::Physics::gravity;
  // Only x and y count: gravity (0, -10) gives up (0, 1) and side (1, 0). With the device lying
  // flat the length nears zero, and the fallback avoids dividing by it.
  const float length = std::hypot(g.x, g.y);
  const tt::Vec3 up = length > 1e-3f ? tt::Vec3{-g.x / length, -g.y / length, 0.f} : tt::Vec3{0.f, 1.f, 0.f};
  const tt::Vec3 side{up.y, -up.x, 0.f};
  const float across = tt::Random::Range(-_SideSpeed, _SideSpeed);
  const tt::Vec3 v = ioBody.Velocity();
  ioBody.SetVelocity({v.x + up.x * _Speed + side.x * across, v.y + up.y * _Speed + side.y * across, v.z});
  ioBody.WakeUp();
  ioEntry.anchor = inAt;
  ioEntry.still = 0.f;
  ++m_Nudges;
}

void BallNudge::FixedUpdate() {
  ScreenManager* screens = ScreenManager::Instance.Get();
  ScreenModule* table = GetGameObject().GetComponent<ScreenModule>();
  if (screens == nullptr || table == nullptr || screens->CurrentScreen.Get() != table) return;
  const tt::Vec3 origin = GetTransform().Position();
  const float step = tt::Time::FixedDelta();
  std::array<tt::Vec3, kTracked> due{};
  size_t dueCount = 0;
  for (const tt::Ref<tt::GameObject>& ref : table->ActiveBalls) {
    tt::GameObject* ball = ref.Get();
    if (ball == nullptr) continue;
    tt::Rigidbody* body = ball->GetComponent<tt::Rigidbody>();
    if (body == nullptr) continue;
    const tt::Vec3 at = body->Position();
    Entry* e = Slot(ref, at);
    if (e == nullptr) continue;
    // Measured from the anchor, not the previous step, so slow creeping adds up: at 0.4 units a
    // second a ball passes the default 0.5 after 1.25 s, before 1.5 s are up.
    const tt::Vec3 moved = at - e->anchor;
    if (std::hypot(moved.x, moved.y) > _StillDistance || at.x - origin.x > _LaneLeftX || OnABat(at)) {
      e->anchor = at;
      e->still = 0.f;
      continue;
    }
    e->still += step;
    if (e->still < _StillSeconds) continue;
    Push(*e, *body, at);
    if (dueCount < due.size()) due[dueCount++] = at;
  }
  // Balls that hold each other up come apart only together: the stopped balls next to one just
  // pushed are pushed with it, each to its own side, instead of settling back round it one by one.
  if (dueCount > 0) {
    for (Entry& e : m_Entries) {
      tt::GameObject* ball = e.ball.Get();
      if (ball == nullptr || e.still < _PileStillSeconds) continue;
      tt::Rigidbody* body = ball->GetComponent<tt::Rigidbody>();
      if (body == nullptr) continue;
      const tt::Vec3 at = body->Position();
      for (size_t i = 0; i < dueCount; ++i) {
        if (std::hypot(at.x - due[i].x, at.y - due[i].y) < _PileReach) {
          Push(e, *body, at);
          break;
        }
      }
    }
  }
  for (Entry& e : m_Entries) {
    if (!e.ball) e.still = 0.f;
  }
}

}  // namespace tiltopia
