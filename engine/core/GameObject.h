#pragma once
// A scene object: name, tag, physics layer (0-31), static flag, activity, a Transform and components.
// The Scene owns every GameObject; create them with Scene::CreateObject or Template copies and remove
// them with Scene::Destroy. Keep Ref<GameObject> across frames, never the pointer.
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace tt {

class Scene;

class GameObject final : public Object {
 public:
  /// Its components and children live in recycled memory, like the objects themselves.
  using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;
  using ChildList = std::vector<Transform*, PoolAllocator<Transform*>>;

  ~GameObject() override;

  const std::string& Name() const { return m_Name; }
  void SetName(std::string_view inName) { m_Name = inName; }
  const std::string& Tag() const { return m_Tag; }
  void SetTag(std::string_view inTag) { m_Tag = inTag; }
  bool CompareTag(std::string_view inTag) const { return m_Tag == inTag; }
  /// Physics layer, 0 to 31 (values outside are clamped).
  int Layer() const { return m_Layer; }
  void SetLayer(int inLayer);
  /// Static objects never move under physics.
  bool IsStatic() const { return m_IsStatic; }
  void SetStatic(bool inStatic);

  bool ActiveSelf() const { return m_ActiveSelf; }
  /// Active itself and every ancestor active.
  bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
  /// Changes the own active flag; components below get Awake/OnEnable or OnDisable as the
  /// effective activity of each object changes. Deactivation stops the routines of its behaviours.
  void SetActive(bool inActive);

  Transform& GetTransform() { return m_Transform; }
  const Transform& GetTransform() const { return m_Transform; }
  GameObject* Parent() const;
  Scene& GetScene() const { return *m_Scene; }

  /// Adds a component built from the arguments. On an active object outside a build, its Awake and
  /// OnEnable run before this returns.
  template <class T, class... Args>
  T* AddComponent(Args&&... inArgs) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(inArgs)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }

  /// The first component of type T on this object (enabled or not), or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : m_Components) {
      if (c->IsDestroyed()) continue;
      if (T* t = As<T>(c.get())) return t;
    }
    return nullptr;
  }
  /// Every component of type T on this object, appended to outFound.
  template <class T>
  void GetComponents(std::vector<T*>& outFound) const {
    for (const auto& c : m_Components) {
      if (c->IsDestroyed()) continue;
      if (T* t = As<T>(c.get())) outFound.push_back(t);
    }
  }
  /// On this object or the nearest ancestor that has one.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->Parent()) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  /// On this object or any descendant (depth first, this object first).
  template <class T>
  T* GetComponentInChildren() const {
    if (T* t = GetComponent<T>()) return t;
    for (size_t i = 0; i < m_Transform.ChildCount(); ++i) {
      if (T* t = m_Transform.Child(i).GetGameObject().GetComponentInChildren<T>()) return t;
    }
    return nullptr;
  }
  const ComponentList& Components() const { return m_Components; }

  /// Hints for callers that offer a call to every behaviour of this object (contact delivery): the
  /// bits (Behaviour::Hook) of entry points some behaviour here may still handle. It only ever
  /// over-states: a new component sets every bit, and a caller that has just asked every behaviour
  /// stores what they answered.
  uint16_t MayHandle() const { return m_MayHandle; }
  void SetMayHandle(uint16_t inHooks) { m_MayHandle = inHooks; }

 private:
  // A component as a T, or null. A class nobody derives from is matched by its exact type, which
  // costs one comparison where a cast walks the class tree (physics and the screens ask for bodies
  // of many objects every step). The game is linked as one program, in which each class has one type
  // record, so the records' addresses are compared; the standard comparison also compares the
  // classes' names letter by letter whenever they differ, for programs split over shared libraries.
  // Debug builds check that both agree.
  template <class T>
  static T* As(Component* inComponent) {
    if constexpr (std::is_final_v<T>) {
      const bool same = &typeid(*inComponent) == &typeid(T);
      assert(same == (typeid(*inComponent) == typeid(T)));
      return same ? static_cast<T*>(inComponent) : nullptr;
    } else {
      return dynamic_cast<T*>(inComponent);
    }
  }

  friend class Scene;
  friend class Transform;
  friend class Component;
  GameObject(Scene& inScene, std::string_view inName);
  void Attach(std::unique_ptr<Component> inComponent);

  Scene* m_Scene;
  std::string m_Name;
  std::string m_Tag = "Untagged";
  int m_Layer = 0;
  bool m_IsStatic = false;
  bool m_ActiveSelf = true;
  bool m_ActiveInHierarchy = true;
  Transform m_Transform;
  ChildList m_Children;
  ComponentList m_Components;
  uint16_t m_MayHandle = 0xFFFF;
};

}  // namespace tt
