#pragma once
// The play fixture with the emitters' needs: screen 0 has no gravity (so bubbles stay where they
// were blown and pop only when their lifetime runs out), the bubble pool is large enough never to
// recycle, and every frame records the bubbles that were blown in it (phase 0 only: fragments of
// popping bubbles are not emitter shots).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "objects/Bubble.h"
#include "tests/support/PlayFixture.h"

namespace tiltopia::test {

/// One bubble blown by an emitter: when, where and how big.
struct Shot {
  float time = 0.f;
  tt::Vec3 position;
  float scale = 0.f;
  tt::Vec3 velocity;
};

class EmitterFixture : public PlayFixture {
 protected:
  EmitterFixture() {
    def.screens[0].gravity = {0, 0, 0};
    def.maxBubbles = 400;
  }

  /// The play scene with screen 0 shown and every Start run; a second call builds it afresh.
  void SetUpScene() {
    m_Seen.clear();
    BuildAndStart();
    Record();  // nothing is blown at start; this only fixes the baseline
    shots.clear();
  }

  /// Runs inCount frames, recording the shots of each.
  void Step(int inCount = 1) {
    for (int i = 0; i < inCount; ++i) {
      RunFrames(1);
      Record();
    }
  }
  void StepSeconds(double inSeconds) { Step(static_cast<int>(std::lround(inSeconds / kFrame))); }
  /// Runs frames until the clock reaches inTime (game seconds).
  void StepUntil(double inTime) {
    while (tt::Time::NowPrecise() + kFrame * 0.5 < inTime) Step();
  }

  /// Shots recorded in [inFrom, inTo).
  int ShotsBetween(float inFrom, float inTo) const {
    int n = 0;
    for (const Shot& s : shots) n += (s.time >= inFrom - 1e-4f && s.time < inTo - 1e-4f) ? 1 : 0;
    return n;
  }

  /// Looks for bubbles blown since the last look (a phase-0 bubble whose spawn time changed).
  void Record() {
    for (const tt::Ref<tt::GameObject>& ref : gm()._ActiveBubbles) {
      tt::GameObject* go = ref.Get();
      if (go == nullptr) continue;
      const Bubble* bubble = go->GetComponent<Bubble>();
      if (bubble == nullptr || bubble->Phase != 0) continue;
      auto entry = std::find_if(m_Seen.begin(), m_Seen.end(), [&](const Seen& s) { return s.bubble == ref; });
      if (entry == m_Seen.end()) {
        m_Seen.push_back({ref, bubble->_SpawnTime});
      } else if (entry->spawnTime != bubble->_SpawnTime) {
        entry->spawnTime = bubble->_SpawnTime;
      } else {
        continue;  // the same life as at the last look
      }
      tt::Vec3 v;
      if (auto* body = go->GetComponent<tt::Rigidbody>()) v = body->Velocity();
      shots.push_back(
          {bubble->_SpawnTime, go->GetTransform().Position(), go->GetTransform().LocalScale().x, v});
    }
  }

  std::vector<Shot> shots;

 private:
  struct Seen {
    tt::Ref<tt::GameObject> bubble;
    float spawnTime = 0.f;
  };
  std::vector<Seen> m_Seen;
};

}  // namespace tiltopia::test
