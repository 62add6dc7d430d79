/*
 * Flashes a staff note and returns it to black, with _NoteColor doubling as the lit flag that
 * BlinkColor tests and the timed ReturnColorToBlack clears.
 */
#include "music/StaffNote.h"

#include "core/GameManager.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace tiltopia {
namespace {

// Seconds a flash lasts.
constexpr float kFlashSeconds = 0.3f;

}  // namespace

void StaffNote::SetNoteColor(const tt::Color& inColor) {
  _NoteColor = inColor;
  for (const tt::Ref<tt::SpriteRenderer>& sprite : _Sprites) {
    if (tt::SpriteRenderer* renderer = sprite.Get()) renderer->color = inColor;
  }
}

void StaffNote::BlinkColor(const tt::Color& inColor) {
  // A lit note keeps its flash: it is neither recoloured nor extended.
  if (_NoteColor != tt::Color::Black()) return;
  SetNoteColor(inColor);
  // The test above lets no second flash in before this call has run, so returns do not pile up.
  Invoke<&StaffNote::ReturnColorToBlack>("ReturnColorToBlack", kFlashSeconds);
}

void StaffNote::DoTouched() {
  const GameManager* game = GameManager::Instance.Get();
  // An empty palette must stop here, as the index range below would end at -1.
  if (game == nullptr || game->GameColors().empty()) return;
  const std::vector<tt::Color>& palette = game->GameColors();
  const tt::Color colour =
      palette[static_cast<size_t>(tt::Random::Range(0, static_cast<int>(palette.size()) - 1))];
  BlinkColor(colour);
  for (const tt::Ref<tt::ParticleSystem>& burst : _TouchParticles) {
    if (tt::ParticleSystem* particles = burst.Get()) {
      particles->startColor = colour;
      particles->Play();
    }
  }
}

// _NoteColor starts out black, but the sprites may not, so this paints them.
void StaffNote::Start() { ReturnColorToBlack(); }

void StaffNote::OnDestroy() { CancelInvoke("ReturnColorToBlack"); }

void StaffNote::ReturnColorToBlack() { SetNoteColor(tt::Color::Black()); }

}  // namespace tiltopia
