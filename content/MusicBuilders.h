#pragma once
// Builders of the music screen's pieces: the flying music note that the game manager copies, and
// the sequencer with its two staves, its own synthesized looping track, one synthesized clip per
// beat for each of the three instrument sets, and the treble and bass note sequences. Positions are
// local to the screen root (the screen is 76.8 units wide, objects move in the slab around z 0).
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/math/Vec3.h"

namespace tiltopia {
class MusicModule;
class ScreenModule;
}  // namespace tiltopia

namespace tiltopia::content {

/// The sequencer's layout from its defaults: change what differs, then build it.
struct MusicDef {
  /// Left end of the top line of each staff; notes scroll 60 units to the right from there.
  tt::Vec3 trebleStaff{-30.f, 40.f, 0.f};
  tt::Vec3 bassStaff{-30.f, 4.f, 0.f};
  /// Voices that may sound at once.
  int maxVoices = 10;
};

/// The music note for the game manager's template slot: a round head with eyes, a stem, a faint
/// trail and a few small note symbols rising from it. The spawner scales it to 5 and initialises it.
tt::Template MusicNoteTemplate();

/// Puts the sequencer on inScreen (the screen's root, which carries its ScreenModule): the looping
/// track on the root's audio source (added when missing), the staves with their note containers,
/// the voice host, the clips and the sequences; marks the screen as playing its own track. Returns
/// the sequencer (valid this frame).
MusicModule* AddMusicSequencer(tt::Scene& inScene, tt::GameObject* inScreen, const MusicDef& inDef = {});

/// Three cannons low on the screen that fire music notes, one per instrument set (red A, green B,
/// blue C), added to the screen's cannon list.
void AddNoteCannons(tt::Scene& inScene, ScreenModule& inScreen);

}  // namespace tiltopia::content
