#include "objects/Bubble.h"

#include <cmath>

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "screens/ScreenBounds.h"
#include "ui/GlobalSounds.h"

namespace tiltopia {
namespace {

constexpr float kMinLifeTime = 2.f;
constexpr float kMaxLifeTime = 8.f;
// Lift against gravity (force units) and the speed above which a bubble is braked.
constexpr float kLift = 100.f;
constexpr float kMaxSpeed = 70.f;
constexpr float kBrake = 0.6f;
// A contact pops the bubble when a uniform draw times its speed exceeds this.
constexpr float kPopSpeed = 1.5f;
// A finger pops only bubbles older than this (seconds).
constexpr float kFingerPopAge = 1.f;
// Bubbles at or below this scale never split.
constexpr float kMinSplitScale = 3.f;
constexpr float kFragmentGrowth = 1.3f;

}  // namespace

void Bubble::Start() {
  GetGameObject().SetTag("Bubble");
  _Rigidbody = GetGameObject().GetComponent<tt::Rigidbody>();
}

void Bubble::Init() {
  IsPopped = false;
  _SpawnTime = tt::Time::Now();
  _LifeTime = tt::Random::Range(kMinLifeTime, kMaxLifeTime) / static_cast<float>(Phase + 1);
  if (Phase >= 1) {
    // Fragments scatter around the point where their parent popped, up to their own size away on
    // each axis. One that would reach through a wall, the floor, the ceiling or the front or back of
    // the slab is held just inside it on that axis, so it is never born beyond them.
    tt::Transform& t = GetTransform();
    const float s = t.LocalScale().x;
    const float dx = tt::Random::Range(-s, s);
    const float dy = tt::Random::Range(-s, s);
    const float dz = tt::Random::Range(-s, s);
    t.SetLocalPosition(t.LocalPosition() + tt::Vec3{dx, dy, dz});
    if (const ScreenBounds* bounds = GetGameObject().GetComponentInParent<ScreenBounds>()) {
      t.SetPosition(bounds->KeepInside(t.Position(), 0.5f * std::abs(t.LossyScale().x)));
    }
  }
}

void Bubble::Update() {
  tt::Rigidbody* body = _Rigidbody.Get();
  if (body == nullptr) return;
  body->AddForce(tt::Physics::gravity.Normalized() * -kLift, tt::ForceMode::Force);
  const tt::Vec3 v = body->Velocity();
  if (v.Magnitude() > kMaxSpeed) body->SetVelocity(v * kBrake);
}

void Bubble::FixedUpdate() {
  if (tt::Time::Now() - _SpawnTime > _LifeTime) PopBubble();
}

void Bubble::OnCollisionEnter(const tt::Collision& inCollision) {
  if (inCollision.gameObject != nullptr && inCollision.gameObject->CompareTag("Bubble")) return;
  tt::Rigidbody* body = _Rigidbody.Get();
  if (body == nullptr) return;
  const float v = tt::Random::Value();
  if (v * body->Velocity().Magnitude() > kPopSpeed) PopBubble();
}

void Bubble::FingerPopBubble() {
  if (tt::Time::Now() - _SpawnTime > kFingerPopAge) PopBubble();
}

void Bubble::PopBubble() {
  if (IsPopped) return;
  IsPopped = true;
  const int luck = tt::Random::Range(1, 3);
  // Read everything first: when the pool is dry, the fragments may recycle this very bubble.
  const float scale = GetTransform().LocalScale().x;
  const int phase = Phase;
  const tt::Vec3 where = GetTransform().Position();
  const tt::Ref<tt::GameObject> self(&GetGameObject());
  if (scale > kMinSplitScale && phase < luck) {
    const int count = tt::Random::Range(2, 4);
    for (int i = 0; i < count; ++i) {
      const float fx = tt::Random::Range(-0.05f, 0.5f);
      const float fy = tt::Random::Range(-0.05f, 0.5f);
      const float fz = tt::Random::Range(-0.05f, 0.5f);
      if (GameManager* gm = GameManager::Instance.Get()) {
        gm->SpawnBubble(where, phase + 1, scale / static_cast<float>(count) * kFragmentGrowth, {fx, fy, fz});
      }
    }
    if (GlobalSounds* sounds = GlobalSounds::Instance.Get()) {
      sounds->PlayClip(_Clip, 0.3f + 0.03f * scale, 0.4f + 0.6f * 5.f / scale);
    }
  }
  if (tt::GameObject* go = self.Get()) {
    if (GameManager* gm = GameManager::Instance.Get()) gm->ReturnBubbleToCache(go);
  }
}

}  // namespace tiltopia
