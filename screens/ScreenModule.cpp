// A screen's own services: finger hint, its ball list, its own music track, and the wake and freeze
// hooks for its toys. Toys of later screens plug into the marked services as they are built.
#include "screens/ScreenModule.h"

#include "emitters/BubbleCannon.h"
#include "emitters/JetStreamManager.h"
#include "music/MusicModule.h"
#include "pinball/PinBallModule.h"
#include "props/PickupManager.h"

#include <vector>

#include "core/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "ui/GlobalSounds.h"

namespace tiltopia {

void ScreenModule::SetStaticObjectsWithTag(std::string_view inTagName, bool inValue) {
  tt::Engine* engine = tt::Engine::Current();
  if (engine == nullptr) return;
  // Runs while the row is laid out, not in a steady frame.
  std::vector<tt::GameObject*> found;
  engine->GetScene().FindActiveWithTag(inTagName, found);
  for (tt::GameObject* go : found) go->SetStatic(inValue);
}

void ScreenModule::ReseatStaticColliders(tt::GameObject& inRoot) {
  // A static collider takes its pose when it joins the physics: taking it out and putting it back
  // makes it join again where it now stands (a body-less collider that is not static follows its
  // object by itself).
  if (inRoot.IsStatic()) {
    std::vector<tt::Collider*> colliders;
    inRoot.GetComponents(colliders);
    for (tt::Collider* c : colliders) {
      if (!c->IsActiveAndEnabled()) continue;
      c->SetEnabled(false);
      c->SetEnabled(true);
    }
  }
  tt::Transform& t = inRoot.GetTransform();
  for (size_t i = 0; i < t.ChildCount(); ++i) ReseatStaticColliders(t.Child(i).GetGameObject());
}

// The screen's bubble cannons hold their swing and bursts while the screen is frozen.
void ScreenModule::PauseCannons() {
  for (const tt::Ref<BubbleCannon>& cannon : _Cannons) {
    if (BubbleCannon* c = cannon.Get()) c->Pause();
  }
}
void ScreenModule::RestartCannons() {
  for (const tt::Ref<BubbleCannon>& cannon : _Cannons) {
    if (BubbleCannon* c = cannon.Get()) c->Resume();
  }
}

// The pinball table, if the screen has one, pauses and resumes here once it exists.
void ScreenModule::PausePinBallModule() {
  if (PinBallModule* table = _PinballModule.Get()) table->Pause();
}
void ScreenModule::RestartPinBallModule() {
  if (PinBallModule* table = _PinballModule.Get()) table->Resume();
}

// The screen's jet streams, if it has any.
void ScreenModule::ShootJetstreamCircleBurst() {
  if (JetStreamManager* jets = _JetStreamManager.Get()) jets->ShootJetstreamCircleBurst();
}
void ScreenModule::StopJetstreams() {
  if (JetStreamManager* jets = _JetStreamManager.Get()) jets->StopJetStreams();
}
void ScreenModule::RestartRandomJetstreams() {
  if (JetStreamManager* jets = _JetStreamManager.Get()) jets->RestartRandomJetStreams();
}

// The screen's music sequencer removes its staff notes and their scrolls.
void ScreenModule::ClearStaffNotes() {
  if (tiltopia::MusicModule* music = MusicModule.Get()) music->ClearNotesAndTweens();
}

// The screen's pickups bring their running animations to their end.
void ScreenModule::CancelPickupTweens() {
  if (PickupManager* pickups = _PickupManager.Get()) pickups->CancelTweens();
}

void ScreenModule::ShowFingerAnim() { _ShouldShowFingerAnim = true; }
void ScreenModule::HideFingerAnim() { _ShouldShowFingerAnim = false; }

void ScreenModule::DestroyActiveBalls() {
  // Each removal takes its entry out of this list; an entry the game manager cannot remove (an object
  // destroyed elsewhere, or one that names another screen) is dropped here, so the loop always ends.
  while (!ActiveBalls.empty()) {
    const tt::Ref<tt::GameObject> first = ActiveBalls.front();
    GameManager* game = GameManager::Instance.Get();
    if (tt::GameObject* go = first.Get(); go != nullptr && game != nullptr) game->DestroyBall(go);
    if (!ActiveBalls.empty() && ActiveBalls.front() == first) ActiveBalls.erase(ActiveBalls.begin());
  }
}

void ScreenModule::PlayCustomMusic() {
  tt::AudioSource* track = GetGameObject().GetComponent<tt::AudioSource>();
  if (track == nullptr) return;
  // The volume is read only here: a later change of the setting reaches the track on the next visit.
  track->volume = GlobalSounds::MusicVolume * _CustomMusicVolumeModifier;
  track->Stop();
  track->Play();
  if (tiltopia::MusicModule* music = GetGameObject().GetComponent<tiltopia::MusicModule>()) {
    MusicModule = music;
    music->Init();
  }
}

void ScreenModule::StopCustomMusic() {
  if (tt::AudioSource* track = GetGameObject().GetComponent<tt::AudioSource>()) track->Stop();
}

void ScreenModule::Update() {
  tt::GameObject* upright = _FingerSwipeAnimUpright.Get();
  tt::GameObject* inverted = _FingerSwipeAnimInverted.Get();
  if (!_ShouldShowFingerAnim) {
    if (upright != nullptr) upright->SetActive(false);
    if (inverted != nullptr) inverted->SetActive(false);
    return;
  }
  if (upright != nullptr && inverted == nullptr) {
    upright->SetActive(true);
    return;
  }
  const GameManager* game = GameManager::Instance.Get();
  const bool isInverted = game != nullptr && game->IsInverted;
  if (inverted != nullptr) inverted->SetActive(isInverted);
  if (upright != nullptr) upright->SetActive(!isInverted);
}

void ScreenModule::OnDisable() {
  if (ShouldDestroyBallsOnExit) DestroyActiveBalls();
  // Each screen has hint panels of its own in the overlay, which only its frame step shows or hides:
  // a frozen screen takes its hint away with it.
  if (tt::GameObject* upright = _FingerSwipeAnimUpright.Get()) upright->SetActive(false);
  if (tt::GameObject* inverted = _FingerSwipeAnimInverted.Get()) inverted->SetActive(false);
}

}  // namespace tiltopia
