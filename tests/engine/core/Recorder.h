/*
 * Collects the lifecycle calls of any number of behaviours in one ordered list, so that a test can
 * check their order across objects with a single string. Each Recorder appends to a CallLog it
 * holds by reference, so the log must outlive the scene, whose teardown still adds entries.
 */
#pragma once
// Test fixture pieces: a behaviour that records every lifecycle call it gets into a shared log.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace tt::test {

class CallLog {
 public:
  void Add(std::string inEntry) { m_Entries.push_back(std::move(inEntry)); }
  const std::vector<std::string>& Entries() const { return m_Entries; }
  void Clear() { m_Entries.clear(); }
  std::string Joined() const {
    std::string s;
    // The separator is left out while the result is empty: "a.Awake" and "a.Start" give "a.Awake
    // a.Start", and an empty log gives "".
    for (const auto& e : m_Entries) s += (s.empty() ? "" : " ") + e;
    return s;
  }

 private:
  std::vector<std::string> m_Entries;
};

/// Records "<label>.<Call>" for every entry point.
class Recorder : public Behaviour {
 public:
  Recorder(CallLog& inLog, std::string inLabel) : m_Log(inLog), m_Label(std::move(inLabel)) {}
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void OnDisable() override { Add("OnDisable"); }
  void Start() override { Add("Start"); }
  void Update() override { Add("Update"); }
  void LateUpdate() override { Add("LateUpdate"); }
  void FixedUpdate() override { Add("FixedUpdate"); }
  void OnDestroy() override { Add("OnDestroy"); }

 protected:
  // Open to subclasses, so they can log calls of their own under the same label.
  void Add(const char* inCall) { m_Log.Add(m_Label + "." + inCall); }
  CallLog& m_Log;
  std::string m_Label;
};

}  // namespace tt::test
