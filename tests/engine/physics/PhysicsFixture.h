#pragma once
// Test fixture pieces for physics: an engine with a physics world and an empty scene, builders for
// balls, walls and triggers, and a behaviour that records every contact call it receives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace tt::test {

/// Records "<label>.<Call>(<other object name>)" for every contact call, plus the last collision.
class ContactLog : public Behaviour {
 public:
  ContactLog(std::vector<std::string>& inLog, std::string inLabel) : m_Log(inLog), m_Label(std::move(inLabel)) {}
  void OnTriggerEnter(Collider& inOther) override { Add("TriggerEnter", inOther); }
  void OnTriggerStay(Collider& inOther) override { Add("TriggerStay", inOther); }
  void OnTriggerExit(Collider& inOther) override { Add("TriggerExit", inOther); }
  void OnCollisionEnter(const Collision& inCollision) override {
    lastEnter = inCollision;
    ++collisionEnters;
    Add("CollisionEnter", *inCollision.collider);
  }
  void OnCollisionStay(const Collision& inCollision) override { Add("CollisionStay", *inCollision.collider); }
  void OnCollisionExit(const Collision& inCollision) override { Add("CollisionExit", *inCollision.collider); }

  Collision lastEnter;
  int collisionEnters = 0;

 private:
  void Add(const char* inCall, const Collider& inOther) {
    m_Log.push_back(m_Label + "." + inCall + "(" + inOther.GetGameObject().Name() + ")");
  }
  std::vector<std::string>& m_Log;
  std::string m_Label;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    Time::Reset();
    Physics::ResetSettings();
    Physics::gravity = {0, 0, 0};
    world = &engine.Add(std::make_unique<PhysicsWorld>());
  }
  ~PhysicsTest() override { Physics::ResetSettings(); }

  Scene& scene() { return engine.GetScene(); }
  /// One frame of exactly one physics step.
  void Step(int inSteps = 1) {
    for (int i = 0; i < inSteps; ++i) engine.Frame(Time::kFixedDelta);
  }

  GameObject* Ball(const std::string& inName, const Vec3& inPosition, float inRadius = 1.f, float inMass = 1.f) {
    GameObject* go = scene().CreateObject(inName);
    go->GetTransform().SetPosition(inPosition);
    go->AddComponent<SphereCollider>()->SetRadius(inRadius);
    go->AddComponent<Rigidbody>()->SetMass(inMass);
    return go;
  }
  GameObject* Box(const std::string& inName, const Vec3& inPosition, const Vec3& inSize, bool inTrigger = false) {
    GameObject* go = scene().CreateObject(inName);
    go->GetTransform().SetPosition(inPosition);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(inSize);
    box->SetTrigger(inTrigger);
    return go;
  }
  ContactLog* Listen(GameObject* inObject, const std::string& inLabel) {
    return inObject->AddComponent<ContactLog>(log, inLabel);
  }
  /// The entries of the log that start with a prefix (one receiver's calls), then clears the log.
  std::vector<std::string> Take(const std::string& inPrefix = "") {
    std::vector<std::string> out;
    for (const auto& e : log) {
      if (e.rfind(inPrefix, 0) == 0) out.push_back(e);
    }
    log.clear();
    return out;
  }

  Engine engine;
  PhysicsWorld* world = nullptr;
  std::vector<std::string> log;
};

using Strings = std::vector<std::string>;

}  // namespace tt::test
