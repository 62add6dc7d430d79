/*
 * Keeps the table of scene builders, swaps scenes and drives each frame through the scene and the
 * subsystems. A load takes the old scene down, creates an empty one, announces it to the
 * subsystems and only then runs the builder, so SceneLoaded comes before the builder's objects
 * exist.
 */
#include "engine/core/Engine.h"

#include <map>

#include "engine/log/Log.h"

namespace tt {
namespace {

Engine* gCurrent = nullptr;

// A function-local static is created on first use, so Register also works during static
// initialisation. The transparent std::less<> lets find take a string_view without building a
// string.
std::map<std::string, SceneRegistry::Builder, std::less<>>& Builders() {
  static std::map<std::string, SceneRegistry::Builder, std::less<>> builders;
  return builders;
}

}  // namespace

void SceneRegistry::Register(std::string_view inName, Builder inBuilder) {
  Builders()[std::string(inName)] = std::move(inBuilder);
}

bool SceneRegistry::Has(std::string_view inName) { return Builders().find(inName) != Builders().end(); }

const SceneRegistry::Builder* SceneRegistry::Find(std::string_view inName) {
  auto it = Builders().find(inName);
  return it != Builders().end() ? &it->second : nullptr;
}

Engine::Engine() : m_Scene(std::make_unique<Scene>("Empty")), m_Previous(gCurrent) { gCurrent = this; }

Engine::~Engine() {
  // Subsystems are told while the scene still exists, and they are destroyed only after it.
  for (auto& s : m_Subsystems) s->SceneUnloading(*m_Scene);
  m_Scene.reset();
  m_Subsystems.clear();
  // Engines can nest: when the newest one goes, the one before it becomes current again.
  if (gCurrent == this) gCurrent = m_Previous;
}

Engine* Engine::Current() { return gCurrent; }

bool Engine::LoadScene(std::string_view inName) {
  const SceneRegistry::Builder* builder = SceneRegistry::Find(inName);
  if (builder == nullptr) {
    Log::Error("Scene not found: " + std::string(inName));
    return false;
  }
  for (auto& s : m_Subsystems) s->SceneUnloading(*m_Scene);
  m_Scene.reset();  // the old scene's objects are torn down before the new scene's wake
  m_Scene = std::make_unique<Scene>(inName);
  for (auto& s : m_Subsystems) s->SceneLoaded(*m_Scene);
  {
    BuildScope build(*m_Scene);
    (*builder)(*m_Scene);
  }
  return true;
}

// A later request in the same frame replaces an earlier one.
void Engine::RequestLoadScene(std::string_view inName) { m_PendingLoad = inName; }

void Engine::Frame(double inDelta) {
  Time::BeginFrame(inDelta);
  // This reference is used until the end of the frame, so the scene must not be replaced before
  // the pending load below.
  Scene& scene = *m_Scene;
  scene.RunStarts();
  m_LastSteps = m_Stepper.StepsFor(inDelta);
  for (int i = 0; i < m_LastSteps; ++i) {
    scene.RunFixedUpdate();
    for (auto& s : m_Subsystems) s->FixedStep(scene, Time::kFixedDelta);
  }
  for (auto& s : m_Subsystems) s->Input(scene);
  scene.RunUpdate();
  scene.RunTimers(Time::NowPrecise());
  scene.RunTweens(static_cast<float>(inDelta));
  scene.RunLateUpdate();
  for (auto& s : m_Subsystems) s->Draw(scene);
  scene.FlushDestroyed();
  for (auto& s : m_Subsystems) s->EndFrame(scene, static_cast<float>(inDelta));
  if (!m_PendingLoad.empty()) {
    // The name is taken out and the field cleared before loading, so a request made by the new
    // scene's builder survives until the next frame.
    const std::string name = std::move(m_PendingLoad);
    m_PendingLoad.clear();
    LoadScene(name);
  }
}

}  // namespace tt
