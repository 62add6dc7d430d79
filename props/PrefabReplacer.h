#pragma once
// Stands in the scene for a copy of a template: at start it puts a copy in its place (same parent,
// pose and name), hands a pickup copy its group's manager and keeps the manager's list pointing at
// the copy, then removes itself.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace tiltopia {

class PickupManager;

class PrefabReplacer : public tt::Behaviour {
 public:
  bool _ShouldAutoReplace = true;
  tt::Template _SourcePrefab;
  tt::Ref<tt::GameObject> _Child;          // the copy, once made
  tt::Ref<PickupManager> _PickupManager;   // found on the parent or grandparent at start

  /// The copy, made on first use.
  tt::GameObject* Child();
  /// Puts the copy in the placeholder's place, destroys the placeholder and returns the copy.
  tt::GameObject* ReplaceAndNuke();

  void Start() override;

 private:
  void Replace();
};

}  // namespace tiltopia
