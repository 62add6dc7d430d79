#pragma once
// The scene owns every object, runs the lifecycle of their components and owns the scene's timing
// devices (delayed calls, routines, tweens). Destruction is deferred: Destroy() marks the object (and
// everything below it) destroyed at once, so references read empty, and the end-of-frame flush calls
// OnDisable/OnDestroy and frees it. Main thread only.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/schedule/RoutineRunner.h"
#include "engine/schedule/Scheduler.h"
#include "engine/tween/TweenManager.h"

namespace tt {

class Scene {
 public:
  explicit Scene(std::string_view inName);
  /// Destroys every object (OnDisable and OnDestroy run), then frees them.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return m_Name; }

  /// A new, active object (under inParent, or a root). Outside a build, components added to it wake
  /// at once.
  GameObject* CreateObject(std::string_view inName, GameObject* inParent = nullptr);
  /// Copies a template: the tree is built active, then its components wake (Awake, OnEnable).
  /// Returns null for an empty template.
  GameObject* Instantiate(const Template& inTemplate, GameObject* inParent = nullptr);
  /// Destroys an object and its subtree at the end of the frame; references read empty at once.
  void Destroy(GameObject* inObject);
  /// Destroys one component at the end of the frame.
  void Destroy(Component* inComponent);

  /// While a build runs, components do not wake; EndBuild wakes everything built meanwhile (in the
  /// order the components were added) whose object is active in the hierarchy. Builds nest.
  void BeginBuild();
  void EndBuild();
  bool IsBuilding() const { return m_BuildDepth > 0; }

  /// The first active object with this name, in creation order, or null.
  GameObject* FindActive(std::string_view inName) const;
  /// Appends every active object with this tag, in creation order.
  void FindActiveWithTag(std::string_view inTag, std::vector<GameObject*>& outFound) const;
  /// Every live (not destroyed) object, in creation order. Valid for this frame.
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return m_Objects; }
  /// Every live behaviour, in creation order.
  const std::vector<Behaviour*>& Behaviours() const { return m_Behaviours; }

  Scheduler& GetScheduler() { return m_Scheduler; }
  RoutineRunner& GetRoutines() { return m_Routines; }
  TweenManager& GetTweens() { return m_Tweens; }

  // Frame phases, called by the engine loop in this order (physics and drawing sit between them).
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunTimers(double inNow);
  void RunTweens(float inDelta);
  void RunLateUpdate();
  void FlushDestroyed();

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  void OnComponentAttached(Component& inComponent);
  void Wake(Component& inComponent);
  void Sleep(Component& inComponent);
  void Propagate(GameObject& inObject);
  void MarkDestroyed(GameObject& inObject);
  void Teardown(GameObject& inObject);
  /// Whether the frame loops call this behaviour now (started, enabled, its object active).
  static bool Runs(const Behaviour& inBehaviour);
  /// One frame loop: inCall on every behaviour of ioList that runs now.
  static void RunEach(std::vector<Behaviour*>& ioList, Behaviour::Hook inHook, void (Behaviour::*inCall)());
  std::array<std::vector<Behaviour*>*, 3> FrameLists() { return {&m_Updating, &m_LateUpdating, &m_FixedUpdating}; }

  std::string m_Name;
  std::vector<std::unique_ptr<GameObject>> m_Objects;
  std::vector<Behaviour*> m_Behaviours;
  // The behaviours each frame loop calls, in the order they were added: all of them at first, less
  // those found to leave that entry point empty.
  std::vector<Behaviour*> m_Updating;
  std::vector<Behaviour*> m_LateUpdating;
  std::vector<Behaviour*> m_FixedUpdating;
  std::vector<Ref<Behaviour>> m_PendingStart;
  std::vector<Ref<Component>> m_BuildPending;
  std::vector<GameObject*> m_DestroyQueue;
  std::vector<Component*> m_ComponentDestroyQueue;
  int m_BuildDepth = 0;
  bool m_HasDestroyed = false;
  Scheduler m_Scheduler;
  RoutineRunner m_Routines;
  TweenManager m_Tweens;
};

/// Builds inside a scope; the components wake when the outermost scope ends.
class BuildScope {
 public:
  explicit BuildScope(Scene& inScene) : m_Scene(inScene) { m_Scene.BeginBuild(); }
  ~BuildScope() { m_Scene.EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  Scene& m_Scene;
};

}  // namespace tt
