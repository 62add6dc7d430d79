#pragma once
// A flying, bouncing note with eyes, fired by cannons on the music screen. When it strikes a staff
// note, the staff note flashes in this note's colour and the screen's sequencer plays this note's
// instrument clip for the current beat; the eyes blink at once and then again at random intervals.
#include "core/Enums.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "objects/BallBase.h"

namespace tt {
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
struct Collision;
}  // namespace tt

namespace tiltopia {

class MusicModule;
class SpriteAnimation;

class MusicNote : public BallBase {
 public:
  /// The screen's sequencer, whose current clips and voice pool this note uses.
  tt::Ref<tiltopia::MusicModule> MusicModule;
  /// Which current clip it plays: A slot 0, B slot 1, C slot 2.
  tiltopia::InstrumentType InstrumentType = tiltopia::InstrumentType::A;
  /// The head (its material colour follows Color) and the stem (its colour follows Color). Required.
  tt::Ref<tt::MeshRenderer> _SphereRenderer;
  tt::Ref<tt::SpriteRenderer> _StemSprite;
  tt::Ref<SpriteAnimation> _BlinkAnim;
  /// Optional: a motion trail, a spark trail, an emitter of small note symbols.
  tt::Ref<tt::TrailRenderer> _TrailRenderer;
  tt::Ref<tt::ParticleSystem> _SparksTrailParticle;
  tt::Ref<tt::ParticleSystem> _MusicNotesParticle;
  tt::Color _Color{0, 0, 0, 0};

  const tt::Color& Color() const { return _Color; }
  /// Stores the colour and paints head, stem, trail (alpha 0.2), sparks (alpha 0.5) and symbols.
  void SetColor(const tt::Color& inColor);
  /// Called once by the spawner right after the note is made: screen index, kind, instrument set,
  /// colour and the current screen's sequencer. Starts the blink timer (first blink within 5 s).
  void Init(int inScreenID, tiltopia::ObjectType inObjectType, tiltopia::InstrumentType inInstrumentType,
            const tt::Color& inColor, tt::Ref<tiltopia::MusicModule> inMusicModule);

  /// The strike: only a staff note reacts.
  void OnCollisionEnter(const tt::Collision& inCollision) override;

 private:
  void BlinkEyes();
};

}  // namespace tiltopia
