#pragma once
// Day and night: the light-bulb button switches the scene between them. At night the main light
// dims, a second light comes on and the bulb is drawn lit; each switch clicks and plays a tone
// (higher when the lights go back on).
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tt {
class Light;
}

namespace tiltopia {

class LightingManager : public tt::Behaviour {
 public:
  static inline tt::Ref<LightingManager> Instance;

  bool IsDaylight = true;
  float _ClickVolume = 1.f;
  float _ToneVolume = 1.f;
  std::vector<tt::AudioClipPtr> _Clips;  // 0: click, 1: tone
  tt::Ref<tt::GameObject> _LightBulb;    // the bulb button; the overlay's bulb when unset
  tt::Ref<tt::Light> _DayLight;          // the main light
  tt::Ref<tt::Light> _ObjectLight;       // the night light; its object is active only at night
  float _DayIntensity = 1.f;
  float _NightIntensity = 0.3f;

  /// The light bulb's press: day becomes night and night day.
  void ToggleLights();
  /// Back to daylight if it is night.
  void TurnOnLights();
  /// To night if it is day.
  void TurnOffLights();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ToNight();
  void ToDay();
  void SetBulbSprite(const char* inSpriteName);
  void PlaySwitchSound(float inPitch);
};

}  // namespace tiltopia
