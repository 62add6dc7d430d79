#pragma once
// Lightning over a screen: while it is shown, a randomly chosen bolt flashes in a fixed on/off
// pattern with a thunder sound (the audio source on the same object), at random intervals.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tiltopia {

class LightningBolts : public tt::Behaviour {
 public:
  tt::Ref<tt::GameObject> _SelectedBolt;
  bool _LightningPlaying = false;
  int _FlashIndex = 0;
  std::vector<tt::Ref<tt::GameObject>> _Bolts;
  std::vector<bool> _FlashSequence;  // the bolt's on/off state, one entry per frame
  float _MinLightningDuration = 0.f;
  float _MaxLightningDuration = 1.f;
  float _MinRandomDuration = 4.f;  // seconds between the starts of two flashes
  float _MaxRandomDuration = 10.f;
  float _MinLightningPitch = 1.f;
  float _MaxLightningPitch = 1.f;

  /// Schedules the next flash after a random wait.
  void StartRandomLightning();
  void StopRandomLightning();
  void DoLightningFlash();
  void HideLightning();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

}  // namespace tiltopia
