/*
 * Runs the life of objects and components from creation to freeing. A new component is woken at
 * once, or waits in m_BuildPending until the outermost build ends; its first wake queues a
 * behaviour for Start, and after that the frame passes can call it. Destroy only marks and queues,
 * so the bare pointers in the lists stay valid through a pass, and FlushDestroyed must run between
 * passes to make the last callbacks and free. Callbacks can re-enter this code, so the lifecycle
 * flags change before the callback they guard.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

namespace tt {

Scene::Scene(std::string_view inName) : m_Name(inName) {
  m_Objects.reserve(512);
  m_Behaviours.reserve(1024);
  for (std::vector<Behaviour*>* list : FrameLists()) list->reserve(1024);
  m_PendingStart.reserve(256);
  m_DestroyQueue.reserve(64);
}

Scene::~Scene() {
  // Everything goes: roots first, each subtree torn down (OnDisable, OnDestroy) before freeing.
  for (auto& o : m_Objects) {
    // Only roots are queued, since Teardown reaches the descendants. Filling the queue directly is
    // enough for FlushDestroyed, which tests it besides m_HasDestroyed.
    if (o->Parent() == nullptr && !o->IsDestroyed()) {
      MarkDestroyed(*o);
      m_DestroyQueue.push_back(o.get());
    }
  }
  FlushDestroyed();
  // Objects destroyed individually but whose parent survived until now are already gone; anything
  // left (should be nothing) is freed here.
  m_Objects.clear();
}

GameObject* Scene::CreateObject(std::string_view inName, GameObject* inParent) {
  m_Objects.push_back(std::unique_ptr<GameObject>(new GameObject(*this, inName)));
  GameObject* o = m_Objects.back().get();
  // Keeps the local pose, so the object starts at the parent's origin, and takes on the parent's
  // inactivity through Propagate.
  if (inParent != nullptr) o->GetTransform().SetParent(&inParent->GetTransform(), false);
  return o;
}

GameObject* Scene::Instantiate(const Template& inTemplate, GameObject* inParent) {
  if (!inTemplate.IsSet()) return nullptr;
  GameObject* root = nullptr;
  {
    BuildScope build(*this);
    root = inTemplate.m_Builder(*this);
    if (root != nullptr) {
      root->m_ActiveSelf = true;
      if (inParent != nullptr) root->GetTransform().SetParent(&inParent->GetTransform(), false);
      // The build is still open here, so this settles the activity flags of the tree and calls
      // nothing; the components wake when the outermost build closes.
      Propagate(*root);
    }
  }
  return root;
}

void Scene::BeginBuild() { ++m_BuildDepth; }

void Scene::EndBuild() {
  assert(m_BuildDepth > 0);
  if (--m_BuildDepth > 0) return;
  // Wake in the order the components were added; ones added while waking are appended and woken too.
  for (size_t i = 0; i < m_BuildPending.size(); ++i) {
    // An Awake that instantiates runs a nested build, whose EndBuild walks this same list and
    // clears it; this loop then finds size 0 and stops. The Ref gives null for a component
    // destroyed meanwhile.
    Component* c = m_BuildPending[i].Get();
    if (c != nullptr && c->GetGameObject().ActiveInHierarchy()) Wake(*c);
  }
  m_BuildPending.clear();
}

void Scene::OnComponentAttached(Component& inComponent) {
  if (auto* b = dynamic_cast<Behaviour*>(&inComponent)) {
    m_Behaviours.push_back(b);
    for (std::vector<Behaviour*>* list : FrameLists()) list->push_back(b);
  }
  if (m_BuildDepth > 0) {
    m_BuildPending.emplace_back(&inComponent);
    return;
  }
  if (inComponent.GetGameObject().ActiveInHierarchy()) Wake(inComponent);
}

// Can be called repeatedly: m_Awoken lets Awake run once, and m_EnabledCalled lets OnEnable run
// again only after a Sleep. A disabled component still gets its Awake here, while OnEnable waits.
void Scene::Wake(Component& inComponent) {
  if (inComponent.IsDestroyed() || m_BuildDepth > 0) return;
  if (!inComponent.m_Awoken) {
    inComponent.m_Awoken = true;
    inComponent.Awake();
    if (auto* b = dynamic_cast<Behaviour*>(&inComponent)) m_PendingStart.emplace_back(b);
  }
  // Awake may have deactivated or disabled it.
  if (inComponent.IsActiveAndEnabled() && !inComponent.m_EnabledCalled) {
    inComponent.m_EnabledCalled = true;
    inComponent.OnEnable();
  }
}

void Scene::Sleep(Component& inComponent) {
  if (!inComponent.m_EnabledCalled) return;
  inComponent.m_EnabledCalled = false;
  inComponent.OnDisable();
}

// Recomputes the effective activity from the own flag and the parent's effective flag, then goes
// down. Switching an object on under an inactive parent gives false again, equal to the stored
// value, so it stops there with no callback and the subtree untouched.
void Scene::Propagate(GameObject& inObject) {
  const GameObject* parent = inObject.Parent();
  const bool active =
      inObject.m_ActiveSelf && !inObject.IsDestroyed() && (parent == nullptr || parent->m_ActiveInHierarchy);
  if (active == inObject.m_ActiveInHierarchy) return;
  inObject.m_ActiveInHierarchy = active;
  if (m_BuildDepth == 0) {
    // Index loops throughout: callbacks may add components or children.
    for (size_t i = 0; i < inObject.m_Components.size(); ++i) {
      Component& c = *inObject.m_Components[i];
      // The flag is read again for each component, because a callback may have called SetActive
      // and flipped it through a nested Propagate.
      if (!inObject.m_ActiveInHierarchy) {
        Sleep(c);
        if (auto* b = dynamic_cast<Behaviour*>(&c)) m_Routines.StopAll(*b);
      } else if (inObject.m_ActiveInHierarchy) {
        Wake(c);
      }
    }
  }
  for (size_t i = 0; i < inObject.m_Children.size(); ++i) Propagate(inObject.m_Children[i]->GetGameObject());
}

void Scene::MarkDestroyed(GameObject& inObject) {
  inObject.MarkDestroyed();
  for (auto& c : inObject.m_Components) c->MarkDestroyed();
  for (Transform* child : inObject.m_Children) MarkDestroyed(child->GetGameObject());
}

void Scene::Destroy(GameObject* inObject) {
  if (inObject == nullptr || inObject->IsDestroyed()) return;
  MarkDestroyed(*inObject);
  // Only the top of the subtree is queued. A child destroyed earlier in the frame keeps its own
  // entry, so Teardown can visit it twice.
  m_DestroyQueue.push_back(inObject);
  m_HasDestroyed = true;
}

void Scene::Destroy(Component* inComponent) {
  if (inComponent == nullptr || inComponent->IsDestroyed()) return;
  inComponent->MarkDestroyed();
  m_ComponentDestroyQueue.push_back(inComponent);
  m_HasDestroyed = true;
}

void Scene::Teardown(GameObject& inObject) {
  // Children first, so a parent's OnDestroy still finds its object whole.
  for (size_t i = 0; i < inObject.m_Children.size(); ++i) Teardown(inObject.m_Children[i]->GetGameObject());
  for (auto& c : inObject.m_Components) {
    Sleep(*c);
    // Clearing the flag before the call keeps a second visit from running OnDestroy again. A
    // component that never woke gets no OnDestroy.
    if (c->m_Awoken) {
      c->m_Awoken = false;
      c->OnDestroy();
    }
  }
  m_Tweens.KillAll(inObject);
}

void Scene::FlushDestroyed() {
  if (!m_HasDestroyed && m_DestroyQueue.empty()) return;
  m_HasDestroyed = false;
  // Callbacks below may destroy more: loop until nothing is queued.
  while (!m_DestroyQueue.empty() || !m_ComponentDestroyQueue.empty()) {
    for (size_t i = 0; i < m_ComponentDestroyQueue.size(); ++i) {
      Component* c = m_ComponentDestroyQueue[i];
      Sleep(*c);
      if (c->m_Awoken) {
        c->m_Awoken = false;
        c->OnDestroy();
      }
    }
    for (size_t i = 0; i < m_DestroyQueue.size(); ++i) Teardown(*m_DestroyQueue[i]);
    // Detach destroyed roots of subtrees from surviving parents.
    for (GameObject* o : m_DestroyQueue) {
      Transform* parent = o->GetTransform().Parent();
      if (parent != nullptr && !parent->GetGameObject().IsDestroyed()) {
        auto& siblings = parent->GetGameObject().m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &o->GetTransform()), siblings.end());
      }
    }
    m_DestroyQueue.clear();
    // Free components destroyed on their own (their objects live on).
    for (Component* c : m_ComponentDestroyQueue) {
      if (c->GetGameObject().IsDestroyed()) continue;  // freed with its object below
      auto& comps = c->GetGameObject().m_Components;
      // The lists hold bare pointers, so c has to leave them before the erase from comps deletes
      // it.
      std::erase_if(m_Behaviours, [c](Behaviour* b) { return b == c; });
      for (std::vector<Behaviour*>* list : FrameLists()) std::erase_if(*list, [c](Behaviour* b) { return b == c; });
      comps.erase(std::remove_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; }),
                  comps.end());
    }
    m_ComponentDestroyQueue.clear();
  }
  std::erase_if(m_Behaviours, [](Behaviour* b) { return b->IsDestroyed(); });
  for (std::vector<Behaviour*>* list : FrameLists()) std::erase_if(*list, [](Behaviour* b) { return b->IsDestroyed(); });
  std::erase_if(m_PendingStart, [](const Ref<Behaviour>& b) { return !b; });
  std::erase_if(m_BuildPending, [](const Ref<Component>& c) { return !c; });
  // Frees the objects with their components, so it comes last: the predicates above still read
  // IsDestroyed from those behaviours. Descendants go too, as MarkDestroyed marked them along with
  // the root.
  std::erase_if(m_Objects, [](const std::unique_ptr<GameObject>& o) { return o->IsDestroyed(); });
}

GameObject* Scene::FindActive(std::string_view inName) const {
  for (const auto& o : m_Objects) {
    if (!o->IsDestroyed() && o->ActiveInHierarchy() && o->Name() == inName) return o.get();
  }
  return nullptr;
}

void Scene::FindActiveWithTag(std::string_view inTag, std::vector<GameObject*>& outFound) const {
  for (const auto& o : m_Objects) {
    if (!o->IsDestroyed() && o->ActiveInHierarchy() && o->CompareTag(inTag)) outFound.push_back(o.get());
  }
}

void Scene::RunStarts() {
  // Index loop: Start may create behaviours, whose Start then runs in this same pass.
  for (size_t i = 0; i < m_PendingStart.size(); ++i) {
    Behaviour* b = m_PendingStart[i].Get();
    if (b == nullptr) continue;
    if (!b->IsActiveAndEnabled()) continue;  // stays pending until it is enabled
    // An emptied Ref marks the entry as done and is erased below, while one skipped as disabled is
    // kept for a later pass.
    m_PendingStart[i].Reset();
    b->m_Started = true;
    b->Start();
  }
  std::erase_if(m_PendingStart, [](const Ref<Behaviour>& b) {
    const Behaviour* p = b.Get();
    return p == nullptr || p->HasStarted();
  });
}

bool Scene::Runs(const Behaviour& inBehaviour) { return inBehaviour.m_Started && inBehaviour.IsActiveAndEnabled(); }

void Scene::RunEach(std::vector<Behaviour*>& ioList, Behaviour::Hook inHook, void (Behaviour::*inCall)()) {
  // The behaviours there were when the pass began, in the order they were added; one found to leave
  // this entry point empty leaves the list after the pass.
  const size_t n = ioList.size();
  bool silent = false;
  // Calls may append to ioList and move its storage, hence the fixed count and the fresh lookup
  // each turn. With 5 behaviours at the start and 2 added by the first call, this pass covers 5
  // and the next up to 7.
  for (size_t i = 0; i < n; ++i) {
    Behaviour& b = *ioList[i];
    if (!b.Handles(inHook)) {
      silent = true;
      continue;
    }
    if (Runs(b)) (b.*inCall)();
  }
  if (silent) std::erase_if(ioList, [inHook](const Behaviour* b) { return !b->Handles(inHook); });
}

void Scene::RunFixedUpdate() { RunEach(m_FixedUpdating, Behaviour::kFixedUpdate, &Behaviour::FixedUpdate); }

void Scene::RunUpdate() { RunEach(m_Updating, Behaviour::kUpdate, &Behaviour::Update); }

void Scene::RunTimers(double inNow) {
  m_Scheduler.Run(inNow);
  m_Routines.Run(inNow);
}

void Scene::RunTweens(float inDelta) { m_Tweens.Update(inDelta); }

void Scene::RunLateUpdate() { RunEach(m_LateUpdating, Behaviour::kLateUpdate, &Behaviour::LateUpdate); }

}  // namespace tt
