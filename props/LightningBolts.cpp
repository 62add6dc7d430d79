#include "props/LightningBolts.h"

#include "engine/audio/AudioSource.h"
#include "engine/random/Random.h"

namespace tiltopia {

void LightningBolts::OnEnable() {
  for (const auto& bolt : _Bolts) {
    if (tt::GameObject* go = bolt.Get()) go->SetActive(false);
  }
  StartRandomLightning();
}

void LightningBolts::OnDisable() {
  CancelInvoke();
  // A flash under way ends with its screen, so no bolt is left lit or flashing on the next enable.
  _LightningPlaying = false;
}

void LightningBolts::StartRandomLightning() {
  CancelInvoke("DoLightningFlash");
  Invoke<&LightningBolts::DoLightningFlash>("DoLightningFlash",
                                            tt::Random::Range(_MinRandomDuration, _MaxRandomDuration));
}

void LightningBolts::DoLightningFlash() {
  if (!_Bolts.empty()) {
    const int index = tt::Random::Range(0, static_cast<int>(_Bolts.size()) - 1);
    tt::GameObject* next = _Bolts[static_cast<size_t>(index)].Get();
    // A flash that replaces one still running puts the previous bolt out.
    tt::GameObject* previous = _SelectedBolt.Get();
    if (previous != nullptr && previous != next) previous->SetActive(false);
    _SelectedBolt = next;
  }
  _LightningPlaying = true;
  if (auto* thunder = GetGameObject().GetComponent<tt::AudioSource>()) {
    thunder->pitch = tt::Random::Range(_MinLightningPitch, _MaxLightningPitch);
    thunder->Play();
  }
  CancelInvoke("HideLightning");
  Invoke<&LightningBolts::HideLightning>("HideLightning",
                                         tt::Random::Range(_MinLightningDuration, _MaxLightningDuration));
  StartRandomLightning();
}

void LightningBolts::Update() {
  if (!_LightningPlaying || _FlashSequence.empty()) return;
  if (_FlashIndex < 0 || static_cast<size_t>(_FlashIndex) >= _FlashSequence.size()) _FlashIndex = 0;
  if (tt::GameObject* bolt = _SelectedBolt.Get()) bolt->SetActive(_FlashSequence[static_cast<size_t>(_FlashIndex)]);
  // The pattern carries on across flashes: each one continues where the last stopped.
  _FlashIndex = static_cast<size_t>(_FlashIndex) + 1 >= _FlashSequence.size() ? 0 : _FlashIndex + 1;
}

void LightningBolts::HideLightning() {
  _LightningPlaying = false;
  if (tt::GameObject* bolt = _SelectedBolt.Get()) bolt->SetActive(false);
}

void LightningBolts::StopRandomLightning() {
  CancelInvoke("DoLightningFlash");
  HideLightning();
}

}  // namespace tiltopia
