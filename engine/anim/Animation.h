#pragma once
// Clip animation: a component that plays named clips (AnimationClip) on its object and its
// descendants, one clip at a time, each with its own state (time, speed, wrap mode).
//
//   auto* anim = object->AddComponent<Animation>();
//   anim->AddClip(AnimationClip("Sway", WrapMode::PingPong).Rotation({{0, {0, 0, -6}}, {1.5f, {0, 0, 6}}}, true));
//   anim->Play("Sway");
//
// Semantics:
//  - Every frame (Update) the playing clip's time advances by the frame's delta times its speed
//    (a negative speed plays backwards) and every track writes its value at the wrapped time.
//  - Play starts a clip from its state's current time (0 unless set or left there) and stops any
//    other clip; playing the clip that plays already changes nothing. Stop stops and rewinds to 0;
//    the pose stays where it was.
//  - A Once clip that reaches its end (its start, backwards) writes its last pose, stops and rewinds,
//    so that playing it again plays it whole.
//  - With playAutomatically the default clip starts before the component's first frame (clips are
//    added after the component, so enabling is too early).
//  - The targets of the tracks (named descendants, renderers) are looked up when a clip first plays
//    or is sampled; a track whose target is missing does nothing. From then on a frame allocates
//    nothing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace tt {

class Animation;
class MeshRenderer;
class SpriteRenderer;

/// A handle to one clip's state on one Animation. Empty by default; a handle whose animation is
/// gone reads as empty (zeros, not playing) and its setters do nothing.
class AnimationState {
 public:
  AnimationState() = default;

  bool IsValid() const;
  explicit operator bool() const { return IsValid(); }
  /// The clip's name (empty for an empty handle).
  std::string_view Name() const;
  /// Seconds: the clip's length.
  float Length() const;
  /// Seconds into the clip, unwrapped (a looping clip's time keeps growing).
  float Time() const;
  void SetTime(float inSeconds);
  /// Times the frame's delta added to the time each frame (1 = as keyed, negative: backwards).
  float Speed() const;
  void SetSpeed(float inSpeed);
  WrapMode GetWrapMode() const;
  void SetWrapMode(WrapMode inMode);
  bool IsPlaying() const;

  bool operator==(const AnimationState&) const = default;

 private:
  friend class Animation;
  AnimationState(Animation* inAnimation, int inIndex);
  Animation* Resolve() const;
  Ref<Animation> m_Animation;
  int m_Index = -1;
};

class Animation : public Behaviour {
 public:
  /// Plays the default clip before the component's first frame.
  bool playAutomatically = true;
  /// The clip played by Play() and automatically: the first one added unless set.
  std::string defaultClip;

  Animation() = default;

  /// Adds a clip (a clip of the same name is replaced) and returns its state.
  AnimationState AddClip(AnimationClip inClip);
  /// The state of the named clip, empty when there is none.
  AnimationState State(std::string_view inName);
  AnimationState DefaultState() { return State(defaultClip); }
  const AnimationClip* Clip(std::string_view inName) const;
  size_t ClipCount() const { return m_Clips.size(); }

  /// Plays the named clip; false (and nothing changes) when there is no such clip.
  bool Play(std::string_view inName);
  bool Play() { return Play(defaultClip); }
  /// Stops and rewinds the named clip, or every clip.
  void Stop(std::string_view inName);
  void Stop();
  bool IsPlaying(std::string_view inName) const;
  /// Any clip playing.
  bool IsPlaying() const;
  /// Writes the pose of every playing clip at its state's current time (after setting a time by hand).
  void Sample();

  void Start() override;
  void Update() override;

 private:
  friend class AnimationState;
  struct Binding {
    Ref<GameObject> object;
    Ref<SpriteRenderer> sprite;
    Ref<MeshRenderer> mesh;
  };
  struct Entry {
    AnimationClip clip;
    float time = 0.f;
    float speed = 1.f;
    WrapMode wrapMode = WrapMode::Loop;
    bool playing = false;
    bool bound = false;
    std::vector<Binding> bindings;  // one per track
  };
  int IndexOf(std::string_view inName) const;
  void Bind(Entry& inEntry);
  void Apply(Entry& inEntry, float inClipTime);
  /// Advances one playing clip by inDelta seconds and writes its pose.
  void Advance(Entry& inEntry, float inDelta);

  std::vector<Entry> m_Clips;
};

}  // namespace tt
