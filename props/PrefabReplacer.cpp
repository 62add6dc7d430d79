/*
 * Swaps a placeholder object for a copy of its template. Start looks up the group's manager before
 * anything else, because the copy is handed that manager while it is being made. Child makes the
 * copy once, and ReplaceAndNuke reuses it, redirects the manager's list and then destroys the
 * placeholder.
 */
#include "props/PrefabReplacer.h"

#include "engine/core/Scene.h"
#include "props/Pickup.h"
#include "props/PickupManager.h"

namespace tiltopia {

void PrefabReplacer::Start() {
  _PickupManager.Reset();
  if (tt::GameObject* parent = GetGameObject().Parent()) {
    _PickupManager = parent->GetComponent<PickupManager>();
    // The parent's own manager wins; the grandparent is asked only when the parent has none.
    if (!_PickupManager) {
      if (tt::GameObject* grandparent = parent->Parent()) _PickupManager = grandparent->GetComponent<PickupManager>();
    }
  }
  if (_ShouldAutoReplace) ReplaceAndNuke();
}

tt::GameObject* PrefabReplacer::Child() {
  // With no template, or when instantiation yields nothing, _Child stays empty and the next call
  // tries again.
  if (!_Child) Replace();
  return _Child.Get();
}

void PrefabReplacer::Replace() {
  if (!_SourcePrefab) return;
  tt::Scene& scene = GetScene();
  tt::GameObject* copy = scene.Instantiate(_SourcePrefab);
  if (copy == nullptr) return;
  _Child = copy;
  // A copy of a template that itself stands in for something must not replace itself again.
  if (PrefabReplacer* own = copy->GetComponent<PrefabReplacer>()) scene.Destroy(own);

  const tt::Transform& placeholder = GetTransform();
  tt::Transform& t = copy->GetTransform();
  // Both objects share one parent, so copying local values gives the same pose.
  t.SetParent(placeholder.Parent(), false);
  t.SetLocalPosition(placeholder.LocalPosition());
  t.SetLocalRotation(placeholder.LocalRotation());
  t.SetLocalScale(placeholder.LocalScale());
  copy->SetName(GetGameObject().Name());

  if (Pickup* pickup = copy->GetComponent<Pickup>()) pickup->SetPickupManager(_PickupManager.Get());
}

tt::GameObject* PrefabReplacer::ReplaceAndNuke() {
  tt::GameObject* copy = Child();
  if (PickupManager* manager = _PickupManager.Get(); manager != nullptr && copy != nullptr) {
    for (auto& entry : manager->Pickups) {
      if (entry == &GetGameObject()) {
        // Overwriting the entry keeps its position in the list.
        entry = copy;
        break;
      }
    }
  }
  GetScene().Destroy(&GetGameObject());
  return copy;
}

}  // namespace tiltopia
