#include "props/SceneryTouch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "ui/GlobalSounds.h"

namespace tiltopia {
namespace {

constexpr double kPopSeconds = 0.3;

// The pieces shown now; a piece joins when it is enabled (while the scene is built or its screen
// wakes), never in a steady frame.
std::vector<tt::Ref<SceneryTouch>>& Shown() {
  static std::vector<tt::Ref<SceneryTouch>> shown;
  return shown;
}

}  // namespace

SceneryTouch* SceneryTouch::At(const tt::Vec3& inWorld) {
  SceneryTouch* best = nullptr;
  for (const tt::Ref<SceneryTouch>& ref : Shown()) {
    SceneryTouch* s = ref.Get();
    if (s == nullptr || !s->IsActiveAndEnabled() || !s->Contains(inWorld)) continue;
    if (best == nullptr || s->GetTransform().Position().z < best->GetTransform().Position().z) best = s;
  }
  return best;
}

bool SceneryTouch::Contains(const tt::Vec3& inWorld) const {
  const tt::Transform& t = GetTransform();
  const tt::Vec3 centre = t.Position();
  const tt::Vec3 scale = t.LossyScale();
  return std::abs(inWorld.x - centre.x) <= 0.5f * std::abs(scale.x) + _Margin &&
         std::abs(inWorld.y - centre.y) <= 0.5f * std::abs(scale.y) + _Margin;
}

void SceneryTouch::DoTouched() {
  if (GlobalSounds* sounds = GlobalSounds::Instance.Get(); sounds != nullptr && _Clip) {
    sounds->PlayClip(_Clip, _Volume, _Pitches[m_NextPitch]);
    m_NextPitch = (m_NextPitch + 1) % _Pitches.size();
  }
  if (!IsPopping()) m_RestScale = GetTransform().LocalScale();
  m_PopStart = tt::Time::NowPrecise();
}

void SceneryTouch::OnEnable() {
  std::vector<tt::Ref<SceneryTouch>>& shown = Shown();
  // Entries of pieces that are gone make room first.
  std::erase_if(shown, [](const tt::Ref<SceneryTouch>& r) { return r.Get() == nullptr; });
  if (std::none_of(shown.begin(), shown.end(),
                   [this](const tt::Ref<SceneryTouch>& r) { return r.Get() == this; })) {
    shown.emplace_back(this);
  }
}

void SceneryTouch::OnDisable() {
  std::erase_if(Shown(),
                [this](const tt::Ref<SceneryTouch>& r) { return r.Get() == nullptr || r.Get() == this; });
  if (IsPopping()) {
    GetTransform().SetLocalScale(m_RestScale);
    m_PopStart = -1.0;
  }
}

void SceneryTouch::Update() {
  if (!IsPopping()) return;
  const double t = (tt::Time::NowPrecise() - m_PopStart) / kPopSeconds;
  tt::Transform& transform = GetTransform();
  // The local scale carries the picture's size; the pop multiplies it and ends exactly at rest.
  if (t >= 1.0) {
    transform.SetLocalScale(m_RestScale);
    m_PopStart = -1.0;
    return;
  }
  const float f = 1.f + _PopAmount * static_cast<float>(std::sin(std::numbers::pi * t));
  transform.SetLocalScale({m_RestScale.x * f, m_RestScale.y * f, m_RestScale.z});
}

}  // namespace tiltopia
