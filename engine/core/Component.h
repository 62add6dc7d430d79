#pragma once
// Components attach to a GameObject. Component is the base of every engine part that lives on an
// object (colliders, bodies, renderers, audio sources) and of Behaviour, the base of game logic.
// The lifecycle hooks declared here are called by the Scene:
//   Awake      once, the first time the object is active in the hierarchy (for a template copy or a
//              scene build: after the whole tree is built, so fields set by the builder are in place)
//   OnEnable   each time the component becomes active-and-enabled
//   OnDisable  each time it stops being active-and-enabled (deactivation, disabling, destruction)
//   OnDestroy  once, at the end of the frame it was destroyed in, if Awake ran
#include "engine/core/Object.h"

namespace tt {

class GameObject;
class Transform;
class Scene;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& GetGameObject() const { return *m_Owner; }
  Transform& GetTransform() const;
  Scene& GetScene() const;

  bool IsEnabled() const { return m_Enabled; }
  /// Enabling or disabling calls OnEnable/OnDisable when the object is active in the hierarchy.
  void SetEnabled(bool inEnabled);
  /// Enabled and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  bool HasAwoken() const { return m_Awoken; }

  /// Whether this component is a Behaviour (game logic), known without a type query.
  bool IsBehaviour() const { return m_IsBehaviour; }
  /// Whether this component is drawn by the render system (a Drawable), known without a type query:
  /// the render system looks at every component of every object each frame.
  bool IsDrawable() const { return m_IsDrawable; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  Component() = default;
  explicit Component(bool inIsBehaviour) : m_IsBehaviour(inIsBehaviour) {}
  /// For Drawable's constructor.
  void MarkDrawable() { m_IsDrawable = true; }

 private:
  friend class GameObject;
  friend class Scene;
  bool m_IsBehaviour = false;
  bool m_IsDrawable = false;
  GameObject* m_Owner = nullptr;
  bool m_Enabled = true;
  bool m_Awoken = false;
  bool m_EnabledCalled = false;  // OnEnable ran without a matching OnDisable yet
};

}  // namespace tt
