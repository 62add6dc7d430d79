#include "props/WelcomeDrops.h"

#include "core/GameManager.h"
#include "core/SpawnZone.h"
#include "engine/time/Time.h"
#include "field/Wheel.h"

namespace tiltopia {

void WelcomeDrops::OnEnable() {
  m_WokeAt = tt::Time::NowPrecise();
  m_Dropped = 0;
}

void WelcomeDrops::Update() {
  if (m_Dropped >= _Count || _DropPoints.empty()) return;
  const double due = m_WokeAt + static_cast<double>(_FirstDelay) + static_cast<double>(_Interval) * m_Dropped;
  if (tt::Time::NowPrecise() < due) return;
  GameManager* game = GameManager::Instance.Get();
  const tt::GameObject* from = _DropPoints[static_cast<size_t>(m_Dropped) % _DropPoints.size()].Get();
  ++m_Dropped;
  if (game == nullptr || from == nullptr) return;
  // In the plane where a finger's balls appear, each of any colour: as if a child had tapped there.
  tt::Vec3 at = from->GetTransform().Position();
  if (const SpawnZone* zone = from->GetComponent<SpawnZone>()) at.z -= zone->zOffset;
  game->SpawnBall(at, BallColor::Rnd, {});
  if (m_Dropped == 1) {
    if (Wheel* wheel = _Wheel.Get()) wheel->DoSpin();
  }
}

}  // namespace tiltopia
