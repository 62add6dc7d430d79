#pragma once
// A note on the staff, sent across by the sequencer. A music note that strikes it makes it flash in
// the music note's colour for 0.3 s; a touch flashes it in a random palette colour and bursts its
// particles. At rest it is opaque black, and a lit note ignores further flashes until it is black
// again.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace tt {
class ParticleSystem;
class SpriteRenderer;
}  // namespace tt

namespace tiltopia {

class StaffNote : public tt::Behaviour {
 public:
  /// Every sprite of the note; they take NoteColor together.
  std::vector<tt::Ref<tt::SpriteRenderer>, tt::PoolAllocator<tt::Ref<tt::SpriteRenderer>>> _Sprites;
  /// Bursts played when the note is touched.
  std::vector<tt::Ref<tt::ParticleSystem>, tt::PoolAllocator<tt::Ref<tt::ParticleSystem>>> _TouchParticles;
  tt::Color _NoteColor = tt::Color::Black();

  const tt::Color& NoteColor() const { return _NoteColor; }
  /// Stores the colour and shows it on every sprite.
  void SetNoteColor(const tt::Color& inColor);
  /// Flashes inColor for 0.3 s, only when the note is at rest (opaque black).
  void BlinkColor(const tt::Color& inColor);
  /// The touch: a flash in a random colour of the game's palette, and every touch particle bursts
  /// in that colour (even when the note was already lit and kept its colour).
  void DoTouched();

  void Start() override;
  void OnDestroy() override;

 private:
  void ReturnColorToBlack();
};

}  // namespace tiltopia
