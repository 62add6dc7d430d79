#pragma once
// Watches a group of pickups: when the last one of the group has been collected it gives the whole
// group the next picture and, after a delay, brings the pickups back with a pop, all at once or one
// after another.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace tiltopia {

class PickupManager : public tt::Behaviour {
 public:
  std::vector<tt::Ref<tt::GameObject>> Pickups;  // each carries a Pickup
  bool ShouldAutoAddPickups = false;  // gather the children at start; the group returns all at once
  float PickupRefreshDelay = 5.f;     // seconds after the last pickup before the group returns
  float PickupRefreshRate = 0.15f;    // seconds between pickups returning one by one
  std::vector<std::string> _SpriteNames;     // one per cycle, in turn; at least one
  std::vector<tt::Color> _ParticleColors;    // burst colour per picture name; may be shorter
  int32_t _NumVisiblePickups = 0;
  int32_t _PickupRefreshAttemptCounter = 0;
  int32_t _SpriteNameCounter = 0;

  /// One pickup of the group has gone; the last one starts the return.
  void SubtractPickup();
  /// Ends the group's running animations at once (the screen is being frozen).
  void CancelTweens();

  void Start() override;

 private:
  void AutoAddPickups();
  void ChangePickupSprites();
  void RefreshPickups();
  void RefreshPickupsImmediately();
  int32_t GroupSize() const { return static_cast<int32_t>(Pickups.size()); }
};

}  // namespace tiltopia
