#pragma once
// A wheel: it turns by itself at a constant rate, or as a physical wheel that a resting finger keeps
// spinning faster, and turns its spinner pieces with it (spinner k, counting from 1, k times as fast
// as the first, scaled by SpinnerMultiplier).
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tiltopia {

class Wheel : public tt::Behaviour {
 public:
  /// Degrees per frame of the self-driven spin; also the strength of a finger flick.
  float Torque = 1.f;
  bool ShouldPlay = true;
  bool PassiveSpinners = true;
  float SpinnerMultiplier = 1.f;
  std::vector<tt::Ref<tt::GameObject>> _Spinners;
  /// Heard when a finger sets the wheel spinning, and again while the finger stays once the sound
  /// has run out (none: silent).
  tt::AudioClipPtr _SpinClip;
  float _SpinVolume = 0.4f;

  /// A finger rests on the wheel this frame: flick its body (if it has one) about z.
  void DoSpin();

  void Update() override;

 private:
  double m_SpinHeardAt = -1e9;
};

}  // namespace tiltopia
