#pragma once
// A clip: named, keyframed tracks that move one object (or a named descendant of it) over time.
// A track animates one property: the local position, the local rotation (Euler angles, degrees),
// the local scale, the colour or only the alpha of the object's renderer (a sprite renderer, else a
// mesh renderer's material), or any float through a setter.
//
// Keys of a track are kept sorted by time. Between two keys the value is interpolated linearly, or
// with a smooth ease in and out (zero slope at both keys) when the track says so; before the first
// key the value is the first key's, after the last the last key's. The clip's length is its last key's
// time over all tracks. Building a clip allocates; sampling one never does.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace tt {

/// What a clip does when its time runs past either end.
enum class WrapMode {
  Once,      // stops at the end (or at the start when playing backwards), holding the last pose
  Loop,      // starts again from the other end
  PingPong,  // turns round and plays back
};

enum class TrackProperty { LocalPosition, LocalRotation, LocalScale, Color, Alpha, Float };

/// One key: a time (seconds) and up to four floats (x y z for vectors, r g b a for colours, the
/// value itself for alpha and float tracks).
struct AnimationKey {
  float time = 0.f;
  float v[4] = {0, 0, 0, 0};
};

struct AnimationTrack {
  TrackProperty property = TrackProperty::LocalPosition;
  /// Name of the descendant the track moves; empty: the object the animation is on.
  std::string target;
  bool smooth = false;
  std::vector<AnimationKey> keys;
  // Float tracks only: where the value goes.
  std::function<void(float)> set;

  /// The number of floats the property has (3, 4 or 1).
  int Dimensions() const;
  /// The value at inTime into outValue (Dimensions() floats). A track with no keys leaves it alone.
  void Sample(float inTime, float* outValue) const;
};

class AnimationClip {
 public:
  AnimationClip() = default;
  explicit AnimationClip(std::string_view inName, WrapMode inWrapMode = WrapMode::Loop)
      : m_Name(inName), m_WrapMode(inWrapMode) {}

  const std::string& Name() const { return m_Name; }
  WrapMode GetWrapMode() const { return m_WrapMode; }
  void SetWrapMode(WrapMode inMode) { m_WrapMode = inMode; }
  /// Seconds: the time of the last key of any track (0 for a clip without keys).
  float Length() const { return m_Length; }
  const std::vector<AnimationTrack>& Tracks() const { return m_Tracks; }

  // Tracks from (time, value) keys; inTarget names a descendant (empty: the animated object).
  AnimationClip& Position(std::initializer_list<std::pair<float, Vec3>> inKeys, bool inSmooth = false,
                          std::string_view inTarget = {});
  AnimationClip& Rotation(std::initializer_list<std::pair<float, Vec3>> inKeys, bool inSmooth = false,
                          std::string_view inTarget = {});
  AnimationClip& Scale(std::initializer_list<std::pair<float, Vec3>> inKeys, bool inSmooth = false,
                       std::string_view inTarget = {});
  AnimationClip& Tint(std::initializer_list<std::pair<float, Color>> inKeys, bool inSmooth = false,
                      std::string_view inTarget = {});
  AnimationClip& Alpha(std::initializer_list<std::pair<float, float>> inKeys, bool inSmooth = false,
                       std::string_view inTarget = {});
  /// A float written through inSet every sample (the keys give every value, so nothing is read).
  AnimationClip& Float(std::function<void(float)> inSet, std::initializer_list<std::pair<float, float>> inKeys,
                       bool inSmooth = false);

  /// Adds a track as it is (its keys are sorted here).
  AnimationClip& AddTrack(AnimationTrack inTrack);

  /// The clip's own time for a running time inTime under a wrap mode (its own by default): in
  /// [0, Length()].
  float WrapTime(float inTime) const { return WrapTime(inTime, m_WrapMode); }
  float WrapTime(float inTime, WrapMode inMode) const;

 private:
  std::string m_Name;
  WrapMode m_WrapMode = WrapMode::Loop;
  float m_Length = 0.f;
  std::vector<AnimationTrack> m_Tracks;
};

}  // namespace tt
