#pragma once
// Bursts particles and plays a clip when a child touches the piece it sits on; then stays locked for
// half a second, so a resting finger retriggers it twice a second. Themed pieces hand their colour
// theme on to it, and it colours its particles with the shade it is set to.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/schedule/Routine.h"

namespace tt {
class ParticleSystem;
}

namespace tiltopia {

class TouchTrigger : public tt::Behaviour {
 public:
  /// Which theme colour the particles take; any other value means white.
  enum class TouchParticleColorShade : int32_t { MainColor = 0, LightColor = 1, DarkColor = 2 };

  bool _PreventTouchTrigger = false;
  TouchParticleColorShade _TouchParticleColorShade = TouchParticleColorShade::MainColor;
  std::vector<tt::Ref<tt::ParticleSystem>> _TouchParticles;
  float _MinPitch = 1.f;
  float _MaxPitch = 1.f;
  float _ClipVolume = 1.f;
  tt::AudioClipPtr _TouchClip;

  void SetColorTheme(const tt::Color& inMainColor, const tt::Color& inLightColor, const tt::Color& inDarkColor);
  /// A touch's ray rests on this piece (called in every frame of the touch).
  void DoTouched();
  void AllowTouchTrigger();

  void OnEnable() override;

 private:
  tt::Routine PlayParticleDelayed(tt::Ref<tt::ParticleSystem> inPS, float inDelay);
};

}  // namespace tiltopia
