/*
 * Runs a group of pickups through cycles: collected ones are counted off, and at zero the group
 * takes the next picture and returns after a delay. _NumVisiblePickups drives this; SubtractPickup
 * lowers it and the refresh methods raise or reset it. ShouldAutoAddPickups decides both how the
 * list is filled and whether the group returns together or one by one.
 */
#include "props/PickupManager.h"

#include "props/Pickup.h"

namespace tiltopia {

void PickupManager::Start() { AutoAddPickups(); }

void PickupManager::AutoAddPickups() {
  if (ShouldAutoAddPickups) {
    Pickups.clear();
    const tt::Transform& self = GetTransform();
    for (size_t i = 0; i < self.ChildCount(); ++i) {
      tt::GameObject& child = self.Child(i).GetGameObject();
      if (child.GetComponent<Pickup>() != nullptr) Pickups.emplace_back(&child);
    }
  }
  ChangePickupSprites();
  _NumVisiblePickups = GroupSize();
}

void PickupManager::ChangePickupSprites() {
  if (_SpriteNames.empty()) return;
  // The modulo brings a large counter back into range: with 3 names, 7 gives index 1 and leaves
  // the counter at 2.
  const size_t index = static_cast<size_t>(_SpriteNameCounter) % _SpriteNames.size();
  for (const auto& ref : Pickups) {
    tt::GameObject* go = ref.Get();
    Pickup* pickup = go != nullptr ? go->GetComponent<Pickup>() : nullptr;
    if (pickup == nullptr) continue;
    pickup->SetSpriteTexture(_SpriteNames[index]);
    if (index < _ParticleColors.size()) pickup->SetParticleColor(_ParticleColors[index]);
  }
  _SpriteNameCounter = index + 1 >= _SpriteNames.size() ? 0 : static_cast<int32_t>(index + 1);
}

void PickupManager::SubtractPickup() {
  --_NumVisiblePickups;
  // Pickup::Hide calls this before deactivating itself, so the last pickup is still active here
  // and the return has to come later.
  if (_NumVisiblePickups > 0) return;
  // The cycle is over: the whole group shows the next picture when it comes back.
  ChangePickupSprites();
  if (ShouldAutoAddPickups) {
    CancelInvoke("RefreshPickupsImmediately");
    Invoke<&PickupManager::RefreshPickupsImmediately>("RefreshPickupsImmediately", PickupRefreshDelay);
  } else {
    CancelInvoke("RefreshPickups");
    InvokeRepeating<&PickupManager::RefreshPickups>("RefreshPickups", PickupRefreshDelay, PickupRefreshRate);
  }
}

void PickupManager::RefreshPickups() {
  Pickup* next = nullptr;
  for (const auto& ref : Pickups) {
    tt::GameObject* go = ref.Get();
    if (go != nullptr && !go->ActiveSelf()) {
      next = go->GetComponent<Pickup>();
      if (next != nullptr) break;
    }
  }
  if (next == nullptr) {
    // Every pickup is already shown although the count says otherwise (some started hidden in the
    // scene): the group is complete, so the count is corrected and the return ends.
    _NumVisiblePickups = GroupSize();
    _PickupRefreshAttemptCounter = 0;
    CancelInvoke("RefreshPickups");
    return;
  }
  next->FadeIn();
  ++_NumVisiblePickups;
  ++_PickupRefreshAttemptCounter;
  // The attempt limit ends the return even if pickups are collected as fast as they come back: a
  // group of 5 stops at the 21st.
  if (_NumVisiblePickups == GroupSize() || _PickupRefreshAttemptCounter > 4 * GroupSize()) {
    _PickupRefreshAttemptCounter = 0;
    CancelInvoke("RefreshPickups");
  }
}

void PickupManager::RefreshPickupsImmediately() {
  for (const auto& ref : Pickups) {
    tt::GameObject* go = ref.Get();
    if (go == nullptr || go->ActiveSelf()) continue;
    if (Pickup* pickup = go->GetComponent<Pickup>()) pickup->FadeIn();
  }
  _NumVisiblePickups = GroupSize();
}

void PickupManager::CancelTweens() {
  for (const auto& ref : Pickups) {
    tt::GameObject* go = ref.Get();
    if (go == nullptr) continue;
    // Completing a collect swell leads back to SubtractPickup, so this loop can itself end the
    // cycle and schedule the return.
    if (Pickup* pickup = go->GetComponent<Pickup>()) pickup->CancelTweens();
  }
}

}  // namespace tiltopia
