#pragma once
// Tweens: animate a value from where it stands to a target over a duration.
//
//   m_Snap = GetScene().GetTweens().LocalMove(GetTransform(), Vec3{}, 1.f)
//                .SetEase(Ease::OutElastic).OnComplete([self = Ref<Snapper>(this)] {
//                  if (Snapper* s = self.Get()) s->TweenComplete();
//                });
//
// A callback holds a handle, not `this`: the tween lives as long as its target object, and the
// component that started it can be removed before then.
//
// A Tween is a handle: copying it copies the reference; a handle to a tween that finished or was
// killed is stale, and every operation on a stale handle does nothing (queries read as complete /
// not playing). The component that starts a tween keeps the handle and kills it when it should stop.
//
// Semantics:
//  - The start value is read when the tween starts moving (after its delay); Rewind brings it back.
//  - Loops: a count (1 = play once) or -1 for endless; Restart jumps back to the start value each
//    loop, Yoyo plays back and forth (the second loop runs backwards).
//  - Pause stops advancing; Play resumes. Rewind goes back to the start, delay included, and pauses.
//  - Complete jumps to the end of the last loop, runs the completion callback once and ends the
//    tween (endless tweens jump to the end of the current loop). Kill stops where it stands; no
//    callback.
//  - A tween whose target object is destroyed dies silently: no further writes, no callback.
//  - Tweens advance once per frame by the frame's delta, after Update and the delayed calls.
//  - No heap allocation in a steady frame; creating a tween reuses pooled slots.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/tween/Ease.h"

namespace tt {

class Transform;
class TweenManager;

enum class LoopType { Restart, Yoyo };

/// Up to four floats being animated (a float, a vector or a colour).
struct TweenValue {
  float v[4] = {0, 0, 0, 0};
};

class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease inEase);
  /// Eases by a keyframed curve (copied into the tween).
  Tween& SetEase(const AnimationCurve& inCurve);
  Tween& SetDelay(float inSeconds);
  /// inCount loops (-1 = endless) of type inType.
  Tween& SetLoops(int inCount, LoopType inType = LoopType::Restart);
  Tween& OnComplete(std::function<void()> inCallback);

  void Pause();
  void Play();
  void Rewind();
  void Complete();
  void Kill();

  /// The tween exists (not yet finished, killed or dead with its target).
  bool IsActive() const;
  bool IsPlaying() const;
  /// True once it has reached its end (or was completed); a stale handle reads as complete.
  bool IsComplete() const;
  /// True once it has moved past its start (its delay over and some time elapsed); false again
  /// after Rewind.
  bool HasAdvanced() const;
  /// Elapsed fraction of the whole tween, delay excluded (0 to 1; endless: of the current loop).
  float ElapsedFraction() const;

  bool operator==(const Tween&) const = default;

 private:
  friend class TweenManager;
  Tween(TweenManager* inManager, uint32_t inIndex, uint32_t inGeneration)
      : m_Manager(inManager), m_Index(inIndex), m_Generation(inGeneration) {}
  TweenManager* m_Manager = nullptr;
  uint32_t m_Index = 0;
  uint32_t m_Generation = 0;
};

class TweenManager {
 public:
  using Getter = std::function<TweenValue()>;
  using Setter = std::function<void(const TweenValue&)>;

  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// The general tween: inDims floats (1 to 4) read by inGet when it starts, written by inSet every
  /// frame, towards inTo over inDuration seconds. inTarget is the object whose destruction kills it.
  /// With inAnglesShortest, each float is an angle in degrees that turns the shortest way.
  Tween To(Ref<Object> inTarget, int inDims, Getter inGet, Setter inSet, TweenValue inTo, float inDuration,
           bool inAnglesShortest = false);

  // Transform targets (the tween dies with the transform's object).
  Tween Move(Transform& inTransform, const Vec3& inTo, float inDuration);       // world position
  Tween LocalMove(Transform& inTransform, const Vec3& inTo, float inDuration);  // local position
  Tween LocalMoveX(Transform& inTransform, float inTo, float inDuration);
  Tween LocalMoveY(Transform& inTransform, float inTo, float inDuration);
  Tween Scale(Transform& inTransform, const Vec3& inTo, float inDuration);  // local scale
  Tween Scale(Transform& inTransform, float inUniform, float inDuration);
  Tween ScaleX(Transform& inTransform, float inTo, float inDuration);
  Tween ScaleY(Transform& inTransform, float inTo, float inDuration);
  Tween ScaleZ(Transform& inTransform, float inTo, float inDuration);
  /// Local rotation to Euler angles (degrees), each angle the shortest way.
  Tween LocalRotate(Transform& inTransform, const Vec3& inEulerTo, float inDuration);
  Tween Rotate(Transform& inTransform, const Vec3& inEulerTo, float inDuration);

  /// Any float through a getter and setter, owned by inTarget.
  Tween Float(Ref<Object> inTarget, std::function<float()> inGet, std::function<void(float)> inSet, float inTo,
              float inDuration);
  /// A colour (all four channels) or its alpha alone, through a getter and setter.
  Tween ColorTo(Ref<Object> inTarget, std::function<Color()> inGet, std::function<void(const Color&)> inSet,
                const Color& inTo, float inDuration);
  Tween Alpha(Ref<Object> inTarget, std::function<Color()> inGet, std::function<void(const Color&)> inSet,
              float inTo, float inDuration);

  /// Advances every playing tween by inDelta seconds; finished ones run their callbacks and end.
  void Update(float inDelta);
  /// Kills every tween whose target is inTarget.
  void KillAll(const Object& inTarget);
  /// Live tweens.
  size_t Count() const;

 private:
  friend class Tween;
  struct Slot;
  Slot* Find(uint32_t inIndex, uint32_t inGeneration);
  const Slot* Find(uint32_t inIndex, uint32_t inGeneration) const;
  void Release(Slot& inSlot);
  /// A free slot set up for a new tween (value access left to the caller); its index in outIndex.
  Slot& Acquire(Ref<Object> inTarget, int inDims, TweenValue inTo, float inDuration, bool inAnglesShortest,
                uint32_t& outIndex);
  static TweenValue Read(const Slot& inSlot);
  static void Write(const Slot& inSlot, const TweenValue& inValue);
  void Start(Slot& inSlot);
  /// Ends a tween: optionally writes its end value, then frees it and runs its callback.
  void Finish(uint32_t inIndex, bool inJumpToEnd);
  std::vector<Slot> m_Slots;
  std::vector<uint32_t> m_Free;
  size_t m_Live = 0;
  uint64_t m_Pass = 0;
  bool m_InUpdate = false;
};

}  // namespace tt
