#pragma once
// The behaviour on the root object of one play screen: its own settings (gravity, ball limit, light
// bulb, music track, whether its balls go when it is left) and the services through which the screen
// manager wakes and freezes its toys. Every toy reference is optional; an absent toy's service does
// nothing. Toys that later screens bring (cannons, pinball table, pickups, jet streams, music
// sequencer, level meter) plug in here as they are built.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

namespace tiltopia {

class BubbleCannon;
class JetStreamManager;
class LevelMeter;
class MusicModule;
class PickupManager;
class PinBallModule;

class ScreenModule : public tt::Behaviour {
 public:
  std::string Name;
  int ScreenID = 0;
  bool ShouldShowLightBulb = true;
  bool HasCustomMusicTrack = false;
  bool ShouldDestroyBallsOnExit = false;
  int MaxBallsOnScreen = -1;
  tt::Vec3 GravityVector{1, 1, 1};
  std::vector<tt::Ref<tt::GameObject>> ActiveBalls;
  tt::Ref<tiltopia::LevelMeter> LevelMeter;  // read by the pinball pieces that fill it, may be none
  tt::Ref<tiltopia::MusicModule> MusicModule;  // set by PlayCustomMusic from this object, may be none
  tt::Ref<tt::GameObject> Container;
  std::vector<tt::Ref<BubbleCannon>> _Cannons;
  tt::Ref<PinBallModule> _PinballModule;  // the screen's pinball table, may be none
  tt::Ref<tt::GameObject> _FingerSwipeAnimUpright;
  tt::Ref<tt::GameObject> _FingerSwipeAnimInverted;
  tt::Ref<JetStreamManager> _JetStreamManager;
  tt::Ref<PickupManager> _PickupManager;  // the screen's pickups, may be none
  float _CustomMusicVolumeModifier = 1.f;
  bool _ShouldShowFingerAnim = false;

  static void SetStaticObjectsWithTag(std::string_view inTagName, bool inValue);
  /// After a piece of scenery under inRoot was moved or resized by hand (a resize re-lays the
  /// screens): its static colliders, whose pose the physics took once, take the new one. Runs once
  /// per resize, never in a steady frame.
  static void ReseatStaticColliders(tt::GameObject& inRoot);
  void PauseCannons();
  void RestartCannons();
  void PausePinBallModule();
  void RestartPinBallModule();
  void ShootJetstreamCircleBurst();
  void StopJetstreams();
  void RestartRandomJetstreams();
  void ClearStaffNotes();
  void CancelPickupTweens();
  void ShowFingerAnim();
  void HideFingerAnim();
  void DestroyActiveBalls();
  void PlayCustomMusic();
  void StopCustomMusic();

  void Update() override;
  void OnDisable() override;
};

}  // namespace tiltopia
