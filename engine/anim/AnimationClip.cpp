/*
 * Builds keyframed tracks and answers two questions about them: which clip time a running time
 * stands for, and what value a track has at that time. The builder methods turn typed keys into
 * the common four-float form and all end in AddTrack, which sorts the keys and extends the clip's
 * length. Sample relies on that sorting for its binary search. Callers pass the result of WrapTime
 * to Sample.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace tt {

int AnimationTrack::Dimensions() const {
  switch (property) {
    case TrackProperty::LocalPosition:
    case TrackProperty::LocalRotation:
    case TrackProperty::LocalScale:
      return 3;
    case TrackProperty::Color:
      return 4;
    case TrackProperty::Alpha:
    case TrackProperty::Float:
      return 1;
  }
  return 1;
}

void AnimationTrack::Sample(float inTime, float* outValue) const {
  if (keys.empty()) return;
  const int dims = Dimensions();
  const AnimationKey* a = &keys.front();
  const AnimationKey* b = a;
  if (inTime <= keys.front().time) {
    b = a;
  } else if (inTime >= keys.back().time) {
    a = b = &keys.back();
  } else {
    // The first key after inTime; the one before it starts the segment.
    const auto next = std::upper_bound(keys.begin(), keys.end(), inTime,
                                       [](float t, const AnimationKey& k) { return t < k.time; });
    // The two tests above leave only times strictly between the first and last key, so next is
    // neither begin() nor end() and next - 1 exists. Where inner keys share a time, the last of
    // them starts the segment, which makes the value jump.
    b = &*next;
    a = &*(next - 1);
  }
  float f = 0.f;
  if (b != a && b->time > a->time) {
    // With keys 10 at 1 s and 20 at 3 s, time 1.5 gives f = 0.25 and the value 12.5; smoothing
    // turns f into 0.15625 and the value into 11.5625.
    f = (inTime - a->time) / (b->time - a->time);
    if (smooth) f = f * f * (3.f - 2.f * f);
  }
  for (int i = 0; i < dims; ++i) outValue[i] = a->v[i] + (b->v[i] - a->v[i]) * f;
}

namespace {

AnimationTrack MakeTrack(TrackProperty inProperty, bool inSmooth, std::string_view inTarget) {
  AnimationTrack t;
  t.property = inProperty;
  t.smooth = inSmooth;
  t.target = inTarget;
  return t;
}

AnimationTrack VectorTrack(TrackProperty inProperty, std::initializer_list<std::pair<float, Vec3>> inKeys,
                           bool inSmooth, std::string_view inTarget) {
  AnimationTrack t = MakeTrack(inProperty, inSmooth, inTarget);
  // The fourth float is padding: vector tracks have three dimensions, so Sample does not read it.
  for (const auto& [time, value] : inKeys) t.keys.push_back({time, {value.x, value.y, value.z, 0.f}});
  return t;
}

}  // namespace

AnimationClip& AnimationClip::Position(std::initializer_list<std::pair<float, Vec3>> inKeys, bool inSmooth,
                                       std::string_view inTarget) {
  return AddTrack(VectorTrack(TrackProperty::LocalPosition, inKeys, inSmooth, inTarget));
}

AnimationClip& AnimationClip::Rotation(std::initializer_list<std::pair<float, Vec3>> inKeys, bool inSmooth,
                                       std::string_view inTarget) {
  return AddTrack(VectorTrack(TrackProperty::LocalRotation, inKeys, inSmooth, inTarget));
}

AnimationClip& AnimationClip::Scale(std::initializer_list<std::pair<float, Vec3>> inKeys, bool inSmooth,
                                    std::string_view inTarget) {
  return AddTrack(VectorTrack(TrackProperty::LocalScale, inKeys, inSmooth, inTarget));
}

AnimationClip& AnimationClip::Tint(std::initializer_list<std::pair<float, Color>> inKeys, bool inSmooth,
                                   std::string_view inTarget) {
  AnimationTrack t = MakeTrack(TrackProperty::Color, inSmooth, inTarget);
  for (const auto& [time, c] : inKeys) t.keys.push_back({time, {c.r, c.g, c.b, c.a}});
  return AddTrack(std::move(t));
}

AnimationClip& AnimationClip::Alpha(std::initializer_list<std::pair<float, float>> inKeys, bool inSmooth,
                                    std::string_view inTarget) {
  AnimationTrack t = MakeTrack(TrackProperty::Alpha, inSmooth, inTarget);
  for (const auto& [time, a] : inKeys) t.keys.push_back({time, {a, 0, 0, 0}});
  return AddTrack(std::move(t));
}

AnimationClip& AnimationClip::Float(std::function<void(float)> inSet,
                                    std::initializer_list<std::pair<float, float>> inKeys, bool inSmooth) {
  AnimationTrack t = MakeTrack(TrackProperty::Float, inSmooth, {});
  for (const auto& [time, x] : inKeys) t.keys.push_back({time, {x, 0, 0, 0}});
  t.set = std::move(inSet);
  return AddTrack(std::move(t));
}

AnimationClip& AnimationClip::AddTrack(AnimationTrack inTrack) {
  // The sort is stable so that keys with equal times keep the order they were given in, which
  // decides the direction of a jump.
  std::stable_sort(inTrack.keys.begin(), inTrack.keys.end(),
                   [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
  // The longest track sets the length. With tracks ending at 1.5 and 2 s the clip lasts 2 s, and
  // the shorter one holds its last key meanwhile.
  if (!inTrack.keys.empty()) m_Length = std::max(m_Length, inTrack.keys.back().time);
  m_Tracks.push_back(std::move(inTrack));
  return *this;
}

float AnimationClip::WrapTime(float inTime, WrapMode inMode) const {
  // A clip without length has a single pose, and fmod by zero would give NaN.
  if (m_Length <= 0.f) return 0.f;
  switch (inMode) {
    case WrapMode::Once:
      return std::clamp(inTime, 0.f, m_Length);
    case WrapMode::Loop: {
      float t = std::fmod(inTime, m_Length);
      // fmod keeps the sign of the time, so backwards play needs this shift: with length 2, -0.5
      // becomes 1.5. A time of exactly 2 wraps to 0.
      if (t < 0.f) t += m_Length;
      return t;
    }
    case WrapMode::PingPong: {
      float t = std::fmod(inTime, 2.f * m_Length);
      if (t < 0.f) t += 2.f * m_Length;
      // One period is there and back, twice the length. With length 2, time 3 lies on the way back
      // and gives 4 - 3 = 1, while time 5 wraps to 1 on the way out.
      return t <= m_Length ? t : 2.f * m_Length - t;
    }
  }
  return 0.f;
}

}  // namespace tt
