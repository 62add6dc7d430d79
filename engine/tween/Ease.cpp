/*
 * Computes eased progress in two ways: fixed formulas chosen by Ease, and keyframed curves built
 * from cubic Hermite segments. The free Evaluate clamps its input first, so the formulas see only
 * 0 to 1, though Back and Elastic results may leave that range. AnimationCurve sorts its keys once
 * in the constructor, and its Evaluate relies on that order.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace tt {

namespace {

constexpr float kHalfPi = kPi * 0.5f;

float OutElasticCurve(float t, float period) {
  // At t = 1 the formula leaves a small residue (about 1.0005 for period 0.3), so both ends are
  // returned exactly.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  const float s = period / 4.f;
  return std::pow(2.f, -10.f * t) * std::sin((t - s) * (2.f * kPi) / period) + 1.f;
}

}  // namespace

float Evaluate(Ease inEase, float t) {
  t = Clamp(t, 0.f, 1.f);
  switch (inEase) {
    case Ease::Linear:
    case Ease::Curve:
      return t;
    case Ease::InSine:
      return t >= 1.f ? 1.f : 1.f - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return t >= 1.f ? 1.f : -0.5f * (std::cos(kPi * t) - 1.f);
    case Ease::InBack:
      // Dips below 0 first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
      return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot);
    case Ease::OutBack: {
      const float u = t - 1.f;
      return u * u * ((kBackOvershoot + 1.f) * u + kBackOvershoot) + 1.f;
    }
    case Ease::InElastic:
      return 1.f - OutElasticCurve(1.f - t, 0.3f);
    case Ease::OutElastic:
      return OutElasticCurve(t, 0.3f);
    case Ease::InOutElastic:
      // Each half is a half-size elastic curve, the first one mirrored; they meet at 0.5.
      if (t < 0.5f) return 0.5f * (1.f - OutElasticCurve(1.f - 2.f * t, 0.45f));
      return 0.5f * OutElasticCurve(2.f * t - 1.f, 0.45f) + 0.5f;
  }
  return t;
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> inKeys) : m_Keys(inKeys.begin(), inKeys.end()) {
  // Stable, so keys sharing a time keep the caller's order and form a step.
  std::stable_sort(m_Keys.begin(), m_Keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float inT) const {
  if (m_Keys.empty()) return inT;
  if (inT <= m_Keys.front().time) return m_Keys.front().value;
  if (inT >= m_Keys.back().time) return m_Keys.back().value;
  // The segment holding inT (keys are few: a linear walk beats a search).
  size_t i = 1;
  while (m_Keys[i].time < inT) ++i;
  const Keyframe& a = m_Keys[i - 1];
  const Keyframe& b = m_Keys[i];
  const float span = b.time - a.time;
  if (span <= 0.f) return b.value;
  const float s = (inT - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Cubic Hermite basis; tangents are slopes per unit time, so they scale by the segment's span.
  const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
  const float h10 = s3 - 2.f * s2 + s;
  const float h01 = -2.f * s3 + 3.f * s2;
  const float h11 = s3 - s2;
  // PopIn at 0.3 has s = 0.5 and span 0.6: 0.125 * 0.6 * 3 + 0.5 * 1.15 = 0.8.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

AnimationCurve AnimationCurve::PopIn() {
  return AnimationCurve({{0.f, 0.f, 0.f, 3.f}, {0.6f, 1.15f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::Linear() { return AnimationCurve({{0.f, 0.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f}}); }

}  // namespace tt
