#pragma once
// The number cube: a cube in a screen that shows a sequence of pictures, one per step. A touch, or
// any object other than a bubble hitting it, flips it half a turn so that the face arriving at the
// front shows the next picture; after set delays a particle burst, a sound effect and the picture's
// voice clip play and the letter board changes. A turn locks the cube for one second.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Quat.h"

namespace tt {
class AudioSource;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace tt

namespace tiltopia {

class BgSprites;

class NumberBox : public tt::Behaviour {
 public:
  /// Seconds after the start of a turn until the cube takes touches and hits again.
  static constexpr float kBusySeconds = 1.f;

  bool ShouldDestroyObject = false;  // remove every object that hits the cube
  float ScaleAmount = 1.f;           // uniform scale the cube pulses to while it turns
  bool _IsBusy = false;
  int32_t _Counter = 0;                      // picture of the next turn
  int32_t _CachedCounter = 0;                // picture of the last turn (the letter board's index)
  tt::Ref<tt::SpriteRenderer> _SelecedFace;  // the face that comes to the front at the next turn
  tt::AudioClipPtr _VoiceClip;               // voice of the last turn
  std::array<tt::Quat, 2> _Directions{};     // the two resting orientations of the cube
  tt::Quat _Destination{};                   // the orientation of the next turn
  float _TweenSpeed = 1.f;                   // seconds of a turn
  // Seconds after the start of a turn.
  float _VoiceDelay = 0.f;
  float _SFXDelay = 0.f;
  float _ParticleDelay = 0.f;
  float _BgSpriteDelay = 0.f;
  float _VoiceVolume = 1.f;
  float _SFXVolume = 0.7f;
  float _SFXPitchMin = 1.f;
  float _SFXPitchMax = 1.f;
  tt::AudioClipPtr _SFXClip;
  tt::Ref<tt::ParticleSystem> _Particle;           // optional
  tt::Ref<tt::GameObject> _Cube;                   // the body that turns and pulses
  tt::Ref<BgSprites> _BgSprites;                   // optional
  std::vector<tt::AudioClipPtr> _Clips;            // voice of each picture, by index
  tt::Ref<tt::AudioSource> _ExplosionAudioSource;  // optional; else the cube's own source
  tt::Ref<tt::AudioSource> _VoiceAudioSource;      // optional
  std::vector<std::string> _Sprites;               // picture names, in order
  /// The six faces: 0 and 1 take turns at the front, 2 to 5 are the others.
  std::vector<tt::Ref<tt::SpriteRenderer>> _Faces;

  /// A touch on the cube's collider: turns it unless a turn is under way.
  void DoTouched();

  void Start() override;
  void OnTriggerEnter(tt::Collider& inOther) override;
  void OnCollisionEnter(const tt::Collision& inCollision) override;

 private:
  void BoxHit(tt::GameObject* inGO);
  void TurnCube();
  void PlayParticle();
  void PlayExplosionSound();
  void PlayVoiceClip();
  void ChangeBgSprites();
  void ReActivate();
  tt::SpriteRenderer* Face(size_t inIndex) const;
};

}  // namespace tiltopia
