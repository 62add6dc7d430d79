#include "emitters/JetStream.h"

#include "core/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"

namespace tiltopia {
namespace {

// Bubble sizes: whole numbers, both ends included.
constexpr int kBubbleMinSize = 3;
constexpr int kBubbleMaxSize = 9;
// The managed burst's per-burst random additions to its interval and its length, seconds.
constexpr float kRateJitterMin = 0.01f;
constexpr float kRateJitterMax = 0.3f;
constexpr float kLengthJitterMin = 0.01f;
constexpr float kLengthJitterMax = 0.04f;

}  // namespace

void JetStream::BeginBurst(float inPeriod, float inLength) {
  StopBubbleBurst();
  // The first bubble leaves the moment the burst starts. A delayed call scheduled for "now" would
  // only run in the scheduler's next pass (a frame later when the burst itself starts from a
  // delayed call), so the first bubble is blown here and the repeating call takes the rest.
  ShootBubble();
  InvokeRepeating<&JetStream::ShootBubble>("ShootBubble", inPeriod, inPeriod);
  Invoke<&JetStream::StopBubbleBurst>("StopBubbleBurst", inLength);
}

void JetStream::ShootInitBubbleBurst() {
  const float period = _InitBubbleShootRate + tt::Random::Range(kRateJitterMin, kRateJitterMax);
  const float length = _InitBubbleShootDuration + tt::Random::Range(kLengthJitterMin, kLengthJitterMax);
  BeginBurst(period, length);
}

void JetStream::ShootBubbleBurst() {
  BeginBurst(_BubbleShootRate, tt::Random::Range(_MinBubbleShootDuration, _MaxBubbleShootDuration));
}

void JetStream::StopBubbleBurst() { CancelInvoke("ShootBubble"); }

void JetStream::Pause() {
  StopBubbleBurst();
  CancelInvoke("ShootBubbleBurst");
}

void JetStream::ShootBubble() {
  const tt::Transform& t = GetTransform();
  const int r = tt::Random::Range(kBubbleMinSize, kBubbleMaxSize);
  if (GameManager* game = GameManager::Instance.Get()) {
    game->SpawnBubble(t.Position(), 0, static_cast<float>(r), t.Up() * _BubbleVelocity);
  }
  tt::AudioSource* source = GetGameObject().GetComponent<tt::AudioSource>();
  if (source == nullptr || _Clips.empty() || _Clips[0] == nullptr) return;
  // Smaller bubbles sound higher: about 1.67 for the smallest down to about 1.22 for the largest.
  source->pitch = 2.f / static_cast<float>(r) + 1.f;
  source->PlayOneShot(_Clips[0], 1.f);
}

}  // namespace tiltopia
