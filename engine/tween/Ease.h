#pragma once
// Easing curves: map the linear progress t in [0, 1] of a tween to its eased progress.
// Every curve gives 0 at t = 0 and exactly 1 at t = 1. Back curves overshoot by the standard 1.70158;
// elastic curves use amplitude 1 and period 0.3 (0.45 for in-out).
#include <vector>

#include "engine/memory/BlockPool.h"

namespace tt {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  Curve,  // a keyframed AnimationCurve given with the tween
};

inline constexpr float kBackOvershoot = 1.70158f;

/// Eased progress of a named curve (Ease::Curve evaluates as linear here; see AnimationCurve).
float Evaluate(Ease inEase, float inT);

/// A keyframe of an AnimationCurve: value at time, with the slopes on either side.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

/// A keyframed curve evaluated with cubic Hermite segments between the keys. Before the first key it
/// holds the first value, after the last the last value. An empty curve evaluates to t (linear).
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> inKeys);
  float Evaluate(float inT) const;
  // Tweens copy their curve: the keys live in recycled memory.
  using KeyList = std::vector<Keyframe, PoolAllocator<Keyframe>>;
  const KeyList& Keys() const { return m_Keys; }
  bool IsEmpty() const { return m_Keys.empty(); }
  /// Copies another curve's keys reusing this curve's storage.
  void Assign(const AnimationCurve& inOther) { m_Keys.assign(inOther.m_Keys.begin(), inOther.m_Keys.end()); }
  /// Drops the keys and gives their storage back (to the block pool, for the next curve).
  void Release() { KeyList().swap(m_Keys); }

  /// A pop-in curve: rises past 1 and settles back (a friendly default for scale pops).
  static AnimationCurve PopIn();
  static AnimationCurve Linear();

 private:
  KeyList m_Keys;  // sorted by time
};

}  // namespace tt
