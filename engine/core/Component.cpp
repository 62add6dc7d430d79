/*
 * Reaches the transform and the scene through the owning object, and turns a change of the enabled
 * flag into the scene's Wake or Sleep.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace tt {

Transform& Component::GetTransform() const { return m_Owner->GetTransform(); }
Scene& Component::GetScene() const { return m_Owner->GetScene(); }

bool Component::IsActiveAndEnabled() const {
  return m_Enabled && !IsDestroyed() && m_Owner != nullptr && m_Owner->ActiveInHierarchy();
}

void Component::SetEnabled(bool inEnabled) {
  if (m_Enabled == inEnabled) return;
  m_Enabled = inEnabled;
  // Without an active owner only the flag changes, and no hook is triggered from here.
  if (IsDestroyed() || m_Owner == nullptr || !m_Owner->ActiveInHierarchy()) return;
  if (inEnabled) {
    GetScene().Wake(*this);
  } else {
    GetScene().Sleep(*this);
  }
}

}  // namespace tt
