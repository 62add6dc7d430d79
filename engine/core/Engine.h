#pragma once
// The engine loop: owns the current scene and the platform subsystems, and runs one frame at a time
// in a fixed, documented order:
//
//   1. the clock starts the frame (Time::BeginFrame)
//   2. Start of every behaviour that is due its first frame
//   3. the physics steps owed by the fixed-step accumulator (0.02 s each, at most 8 a frame);
//      each step: FixedUpdate of every behaviour, then each subsystem's FixedStep (the physics world
//      steps and delivers its contact calls there)
//   4. input (each subsystem's Input)
//   5. Update
//   6. delayed calls, then resumable routines, that are due
//   7. tweens
//   8. LateUpdate
//   9. drawing (each subsystem's Draw)
//  10. end-of-frame destruction, then a requested scene load
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/time/Time.h"

namespace tt {

/// A platform part driven by the loop (physics, input, audio, drawing). Every hook is optional.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  /// The scene is about to be replaced (inOld) or a new one is ready (inNew); either may be null.
  virtual void SceneUnloading(Scene& /*inOld*/) {}
  virtual void SceneLoaded(Scene& /*inNew*/) {}
  virtual void FixedStep(Scene& /*inScene*/, float /*inStep*/) {}
  virtual void Input(Scene& /*inScene*/) {}
  virtual void Draw(Scene& /*inScene*/) {}
  /// After destruction at the very end of the frame (audio mixing, presenting).
  virtual void EndFrame(Scene& /*inScene*/, float /*inDelta*/) {}
};

/// Scene builders by name ("Scene" is the play scene). A builder fills an empty scene; it runs inside
/// a build, so every component wakes after the whole scene exists.
class SceneRegistry {
 public:
  using Builder = std::function<void(Scene&)>;
  static void Register(std::string_view inName, Builder inBuilder);
  static bool Has(std::string_view inName);
  static const Builder* Find(std::string_view inName);
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine running now (the most recently constructed one that still lives), or null.
  static Engine* Current();

  /// Adds a subsystem; the engine owns it and calls it in the order added.
  template <class T>
  T& Add(std::unique_ptr<T> inSubsystem) {
    T& ref = *inSubsystem;
    m_Subsystems.push_back(std::move(inSubsystem));
    if (m_Scene) ref.SceneLoaded(*m_Scene);
    return ref;
  }
  template <class T>
  T* Find() const {
    for (const auto& s : m_Subsystems) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }

  Scene& GetScene() { return *m_Scene; }
  /// Replaces the current scene at once by the named one; false (and an error line) if unknown.
  bool LoadScene(std::string_view inName);
  /// Loads the named scene at the end of the current frame (safe from inside a behaviour).
  void RequestLoadScene(std::string_view inName);

  /// Runs one frame of inDelta seconds.
  void Frame(double inDelta);
  /// Physics steps run by the last frame.
  int LastFrameSteps() const { return m_LastSteps; }

 private:
  std::vector<std::unique_ptr<Subsystem>> m_Subsystems;
  std::unique_ptr<Scene> m_Scene;
  FixedStepper m_Stepper;
  std::string m_PendingLoad;
  int m_LastSteps = 0;
  Engine* m_Previous = nullptr;
};

}  // namespace tt
