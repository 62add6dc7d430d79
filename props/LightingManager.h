#pragma once
// Day and night: the light bulb switches the scene between daylight and night. (Lightning, clouds
// and the full light fades come with the weather.)
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace tt {
class Light;
}

namespace tiltopia {

class LightingManager : public tt::Behaviour {
 public:
  static inline tt::Ref<LightingManager> Instance;

  bool IsNight = false;
  tt::Ref<tt::Light> _MainLight;
  tt::Ref<tt::Light> _NightLight;
  float _DayIntensity = 1.f;
  float _NightIntensity = 0.35f;

  /// The light bulb's press: day becomes night and night day.
  void ToggleLights();
  /// Back to daylight if it is night.
  void TurnOnLights();
  void TurnOffLights();

  void Awake() override;
  void OnDestroy() override;

 private:
  void Apply();
};

}  // namespace tiltopia
