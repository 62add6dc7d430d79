/*
 * Holds an object's own settings, and passes activity changes and new components on to its Scene,
 * which works out the effective activity and runs the callbacks.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace tt {

GameObject::GameObject(Scene& inScene, std::string_view inName)
    : m_Scene(&inScene), m_Name(inName), m_Transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int inLayer) { m_Layer = std::clamp(inLayer, 0, 31); }

void GameObject::SetStatic(bool inStatic) { m_IsStatic = inStatic; }

GameObject* GameObject::Parent() const {
  return m_Transform.Parent() != nullptr ? &m_Transform.Parent()->GetGameObject() : nullptr;
}

void GameObject::SetActive(bool inActive) {
  if (m_ActiveSelf == inActive) return;
  m_ActiveSelf = inActive;
  m_Scene->Propagate(*this);
}

void GameObject::Attach(std::unique_ptr<Component> inComponent) {
  Component& c = *inComponent;
  // The owner is set first because OnComponentAttached asks the component for its object and may
  // run Awake at once.
  c.m_Owner = this;
  m_Components.push_back(std::move(inComponent));
  m_MayHandle = 0xFFFF;
  m_Scene->OnComponentAttached(c);
}

}  // namespace tt
