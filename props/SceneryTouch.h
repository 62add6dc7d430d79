#pragma once
// A piece of scenery that answers a finger although it holds no toy: the sun, a bird, a sign, a
// flower. It carries no collider (touch rays pass on to whatever lies behind, so it never keeps a
// finger from a toy); the touch sparkle asks it, for a touch that reached nothing playable, whether
// the finger is over its picture, and it then plays its own sound and gives its picture a little pop.
// Nothing in play changes.
#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace tiltopia {

class SceneryTouch : public tt::Behaviour {
 public:
  /// Its sound, played at _Volume (the effects volume scales it) with a pitch from _Pitches in turn.
  tt::AudioClipPtr _Clip;
  float _Volume = 0.35f;
  std::array<float, 3> _Pitches{1.f, 1.12f, 0.9f};
  /// How much bigger the picture gets at the top of its pop.
  float _PopAmount = 0.18f;
  /// The picture is the object's own unit quad: the finger is over it within half its world scale
  /// of its centre, this much widened (a small picture stays easy to hit).
  float _Margin = 1.5f;

  /// The scenery under the world point (x and y; the frontmost where pictures overlap), or null.
  static SceneryTouch* At(const tt::Vec3& inWorld);

  /// A finger found it: its sound and its pop.
  void DoTouched();
  /// Whether the pop is running (for tests).
  bool IsPopping() const { return m_PopStart >= 0.0; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool Contains(const tt::Vec3& inWorld) const;

  double m_PopStart = -1.0;
  tt::Vec3 m_RestScale{};  // the local scale it pops from and returns to
  size_t m_NextPitch = 0;
};

}  // namespace tiltopia
