/*
 * Runs tweens that live in reusable slots, which a Tween handle names by index and generation. The
 * factory methods take a slot through Acquire and store the accessors; the start value is read
 * only when the tween first advances or is completed. Update walks the slots once per frame, uses
 * up the delay, counts loops and sends the eased value through ValueAt to Write. Finish writes the
 * final value, releases the slot and only then runs the completion callback. Release bumps the
 * generation, so handles to the ended tween stop resolving.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace tt {

// How a slot reads and writes its value. Floats and colours keep the caller's own functions (no
// wrapper around them), so making such a tween allocates nothing beyond what the caller's
// functions need.
enum class Access { Value, Float, Color, Alpha };

namespace {
TweenValue FromColor(const Color& c) { return TweenValue{{c.r, c.g, c.b, c.a}}; }
TweenValue FromFloat(float f) { return TweenValue{{f, 0, 0, 0}}; }
}  // namespace

// State of one tween, reused by later tweens. The access field decides which functions are filled
// in: get and set for Value, the float pair for Float, the colour pair for both Color and Alpha.
struct TweenManager::Slot {
  // Compared with the handle's copy on each lookup. Acquire must not reset it, or an old handle
  // could take control of the slot's next tween.
  uint32_t generation = 1;
  bool live = false;
  Ref<Object> target;
  int dims = 1;
  Access access = Access::Value;
  Getter get;
  Setter set;
  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<Color()> getColor;
  std::function<void(const Color&)> setColor;
  TweenValue from;
  // For shortest-angle tweens Start rewrites this, so it may end up outside the range the caller
  // gave.
  TweenValue to;
  bool anglesShortest = false;
  float duration = 0;
  float delay = 0;
  float delayElapsed = 0;
  float elapsed = 0;  // within the current loop
  int loops = 1;      // -1: endless
  int loopsDone = 0;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Linear;
  bool useCurve = false;
  AnimationCurve curve;
  std::function<void()> onComplete;
  bool paused = false;
  bool started = false;  // the start value has been read
  uint64_t bornPass = 0;
};

namespace {

// Eased value of a slot at progress p (0..1 along the current loop's direction).
template <class SlotT>
TweenValue ValueAt(const SlotT& s, float p) {
  const float e = s.useCurve ? s.curve.Evaluate(p) : Evaluate(s.ease, p);
  TweenValue out;
  // The factor e is not clamped, so overshooting curves pass the target: from 0 to 10 with OutBack
  // at p = 0.5 gives about 10.88.
  for (int i = 0; i < s.dims; ++i) out.v[i] = s.from.v[i] + (s.to.v[i] - s.from.v[i]) * e;
  return out;
}

// Tells the direction of a loop by its zero-based index. Loop types other than Restart alternate:
// even loops run from start to end, odd ones back.
template <class SlotT>
bool LoopRunsForward(const SlotT& s, int inLoopIndex) {
  return s.loopType == LoopType::Restart || (inLoopIndex % 2) == 0;
}

}  // namespace

// --- Tween handle ---------------------------------------------------------------------------------

#define TT_TWEEN_SLOT() (m_Manager ? m_Manager->Find(m_Index, m_Generation) : nullptr)

Tween& Tween::SetEase(Ease inEase) {
  if (auto* s = TT_TWEEN_SLOT()) {
    s->ease = inEase;
    s->useCurve = false;
  }
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& inCurve) {
  if (auto* s = TT_TWEEN_SLOT()) {
    s->ease = Ease::Curve;
    s->useCurve = true;
    // The keys are copied into the slot, so the caller's curve need not outlive this call.
    s->curve.Assign(inCurve);
  }
  return *this;
}

// Negative delays count as 0. Raising the delay above the time already waited makes a running
// tween wait again, because Update compares the two on each frame.
Tween& Tween::SetDelay(float inSeconds) {
  if (auto* s = TT_TWEEN_SLOT()) s->delay = inSeconds > 0 ? inSeconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int inCount, LoopType inType) {
  if (auto* s = TT_TWEEN_SLOT()) {
    // Any negative count means endless and is stored as -1; 0 is treated as a single run.
    s->loops = inCount < 0 ? -1 : (inCount == 0 ? 1 : inCount);
    s->loopType = inType;
  }
  return *this;
}

// Replaces any earlier callback. It runs when the tween ends by itself or through Complete, but
// not after Kill or when the target disappears.
Tween& Tween::OnComplete(std::function<void()> inCallback) {
  if (auto* s = TT_TWEEN_SLOT()) s->onComplete = std::move(inCallback);
  return *this;
}

void Tween::Pause() {
  if (auto* s = TT_TWEEN_SLOT()) s->paused = true;
}

void Tween::Play() {
  if (auto* s = TT_TWEEN_SLOT()) s->paused = false;
}

void Tween::Rewind() {
  auto* s = TT_TWEEN_SLOT();
  if (!s) return;
  if (s->started && s->target) s->set(s->from);
  // The started flag stays set, so a later Play runs from the start value read the first time
  // instead of reading it again.
  s->delayElapsed = 0;
  s->elapsed = 0;
  s->loopsDone = 0;
  s->paused = true;
}

// Skips the remaining delay and loops, writes the final value and runs the callback, even for a
// paused tween.
void Tween::Complete() {
  if (!TT_TWEEN_SLOT()) return;
  m_Manager->Finish(m_Index, /*inJumpToEnd=*/true);
}

// Leaves the animated value where it is and drops the callback without running it.
void Tween::Kill() {
  if (auto* s = TT_TWEEN_SLOT()) m_Manager->Release(*s);
}

bool Tween::IsActive() const { return TT_TWEEN_SLOT() != nullptr; }

bool Tween::IsPlaying() const {
  const auto* s = TT_TWEEN_SLOT();
  return s && !s->paused;
}

// True as soon as the handle no longer resolves, so a killed tween, one whose target is gone and a
// handle with no manager all count as complete.
bool Tween::IsComplete() const { return TT_TWEEN_SLOT() == nullptr; }

bool Tween::HasAdvanced() const {
  const auto* s = TT_TWEEN_SLOT();
  if (!s) return false;
  // Elapsed can be exactly 0 right after a loop wraps, hence the second test on loopsDone.
  return s->started && (s->elapsed > 0 || s->loopsDone > 0);
}

// Linear progress over all loops, before easing and without the delay. With 4 loops of 2 seconds,
// one done and 1 second into the next, it is (1 + 0.5) / 4 = 0.375. Endless tweens report the
// current loop only, and a handle that no longer resolves gives 1.
float Tween::ElapsedFraction() const {
  const auto* s = TT_TWEEN_SLOT();
  if (!s) return 1.f;
  if (s->duration <= 0) return s->started ? 1.f : 0.f;
  const float loop = s->elapsed / s->duration;
  if (s->loops < 0) return Clamp(loop, 0.f, 1.f);
  return Clamp((static_cast<float>(s->loopsDone) + loop) / static_cast<float>(s->loops), 0.f, 1.f);
}

#undef TT_TWEEN_SLOT

// --- Manager --------------------------------------------------------------------------------------

TweenManager::TweenManager() {
  // Room for more tweens than the busiest screen runs at once (pickups fading in together, every
  // label popping): the list never grows in the middle of play.
  m_Slots.reserve(256);
  m_Free.reserve(256);
}

TweenManager::~TweenManager() = default;

// Resolves a handle to its slot, or null when the tween has ended. This overload also frees the
// slot when it finds the target gone, so a plain lookup can change the free list and the live
// count.
TweenManager::Slot* TweenManager::Find(uint32_t inIndex, uint32_t inGeneration) {
  if (inIndex >= m_Slots.size()) return nullptr;
  Slot& s = m_Slots[inIndex];
  if (!s.live || s.generation != inGeneration) return nullptr;
  if (!s.target) {  // the target is gone: the tween dies silently
    Release(s);
    return nullptr;
  }
  return &s;
}

// Gives the same answer without freeing anything; a slot with a lost target waits for Update,
// KillAll or the other overload.
const TweenManager::Slot* TweenManager::Find(uint32_t inIndex, uint32_t inGeneration) const {
  if (inIndex >= m_Slots.size()) return nullptr;
  const Slot& s = m_Slots[inIndex];
  if (!s.live || s.generation != inGeneration || !s.target) return nullptr;
  return &s;
}

// Ends a tween without writing a value or running its callback, and puts the slot on the free
// list.
void TweenManager::Release(Slot& s) {
  // A second release would list the index twice and hand one slot to two tweens.
  if (!s.live) return;
  s.live = false;
  ++s.generation;
  // Drop captured state now so nothing a callback holds outlives the tween.
  s.get = nullptr;
  s.set = nullptr;
  s.getFloat = nullptr;
  s.setFloat = nullptr;
  s.getColor = nullptr;
  s.setColor = nullptr;
  s.onComplete = nullptr;
  s.curve.Release();  // its storage serves the next tween eased by a curve
  s.target.Reset();
  // The index comes from the slot's address, so s must be an element of m_Slots and never a copy.
  m_Free.push_back(static_cast<uint32_t>(&s - m_Slots.data()));
  --m_Live;
}

// Only registers the tween. The getter is first called in Start, so a delayed tween begins from
// the value found when its delay is over.
Tween TweenManager::To(Ref<Object> inTarget, int inDims, Getter inGet, Setter inSet, TweenValue inTo,
                       float inDuration, bool inAnglesShortest) {
  uint32_t index = 0;
  Slot& s = Acquire(inTarget, inDims, inTo, inDuration, inAnglesShortest, index);
  s.access = Access::Value;
  s.get = std::move(inGet);
  s.set = std::move(inSet);
  return Tween(this, index, s.generation);
}

// Fetches the current value through whichever getter the slot uses. Float and Alpha fill only
// component 0, which matches their single dimension.
TweenValue TweenManager::Read(const Slot& s) {
  switch (s.access) {
    case Access::Float: return FromFloat(s.getFloat());
    case Access::Color: return FromColor(s.getColor());
    case Access::Alpha: return FromFloat(s.getColor().a);
    case Access::Value: break;
  }
  return s.get();
}

void TweenManager::Write(const Slot& s, const TweenValue& v) {
  switch (s.access) {
    case Access::Float: s.setFloat(v.v[0]); return;
    case Access::Color: s.setColor(Color{v.v[0], v.v[1], v.v[2], v.v[3]}); return;
    case Access::Alpha: {
      // The colour's other channels stay as they are at each write; only alpha moves.
      Color c = s.getColor();
      c.a = v.v[0];
      s.setColor(c);
      return;
    }
    case Access::Value: break;
  }
  s.set(v);
}

// Takes the most recently freed slot, or appends one, and resets the playback state. The caller
// must then set access and the matching functions. The returned reference holds only until m_Slots
// next grows.
TweenManager::Slot& TweenManager::Acquire(Ref<Object> inTarget, int inDims, TweenValue inTo, float inDuration,
                                          bool inAnglesShortest, uint32_t& outIndex) {
  uint32_t index;
  if (!m_Free.empty()) {
    index = m_Free.back();
    m_Free.pop_back();
  } else {
    index = static_cast<uint32_t>(m_Slots.size());
    m_Slots.emplace_back();
  }
  Slot& s = m_Slots[index];
  s.live = true;
  s.target = inTarget;
  s.dims = std::clamp(inDims, 1, 4);
  s.from = TweenValue{};
  s.to = inTo;
  s.anglesShortest = inAnglesShortest;
  // Negative durations become 0, which Update treats as finishing on the first advance unless the
  // tween is endless.
  s.duration = inDuration > 0 ? inDuration : 0;
  s.delay = 0;
  s.delayElapsed = 0;
  s.elapsed = 0;
  s.loops = 1;
  s.loopsDone = 0;
  s.loopType = LoopType::Restart;
  s.ease = Ease::Linear;
  s.useCurve = false;
  s.onComplete = nullptr;
  s.paused = false;
  s.started = false;
  // A tween made during an update pass (from a callback) first advances on the next frame.
  s.bornPass = m_InUpdate ? m_Pass : 0;
  ++m_Live;
  outIndex = index;
  return s;
}

// Captures the start value. It runs once per tween, from the first advance or from Finish.
void TweenManager::Start(Slot& s) {
  s.from = Read(s);
  if (s.anglesShortest) {
    // Moves the goal to the nearest equivalent angle: from 350 to 10 the difference is +20, so the
    // goal becomes 370 and the tween does not swing back through 180.
    for (int i = 0; i < s.dims; ++i) s.to.v[i] = s.from.v[i] + DeltaAngle(s.from.v[i], s.to.v[i]);
  }
  s.started = true;
}

void TweenManager::Finish(uint32_t inIndex, bool inJumpToEnd) {
  Slot& s = m_Slots[inIndex];
  if (inJumpToEnd) {
    if (!s.started) Start(s);
    // The final value depends on the last loop's direction: two alternating loops end with index
    // 1, which runs backward, so the tween finishes at its start value. An endless tween ends in
    // the direction of its current loop.
    const int lastLoop = s.loops < 0 ? s.loopsDone : s.loops - 1;
    Write(s, ValueAt(s, LoopRunsForward(s, lastLoop) ? 1.f : 0.f));
  }
  // Taken out first because Release clears it. Releasing before the call means the callback
  // already sees this tween as ended and may reuse its slot.
  std::function<void()> callback = std::move(s.onComplete);
  Release(s);
  // The callback may start or kill tweens (m_Slots may grow): no reference to s is used after this.
  if (callback) callback();
}

// Advances each live tween by inDelta seconds. The walk goes by index and checks the size again
// each time, since a completion callback may add slots.
void TweenManager::Update(float inDelta) {
  ++m_Pass;
  m_InUpdate = true;
  for (uint32_t i = 0; i < m_Slots.size(); ++i) {
    Slot& s = m_Slots[i];
    // A tween born in this pass may sit further along the walk; skipping it keeps it from being
    // charged for a frame that began before it existed.
    if (!s.live || s.bornPass == m_Pass) continue;
    if (!s.target) {
      Release(s);
      continue;
    }
    if (s.paused) continue;
    float step = inDelta;
    if (s.delayElapsed < s.delay) {
      s.delayElapsed += step;
      if (s.delayElapsed < s.delay) continue;
      // With a delay of 0.5, 0.48 already waited and a frame of 0.05, the tween itself advances by
      // 0.03, so no time is lost.
      step = s.delayElapsed - s.delay;  // the part of this frame past the delay
      s.delayElapsed = s.delay;
    }
    if (!s.started) Start(s);
    s.elapsed += step;
    bool finished = false;
    if (s.duration <= 0) {
      // With no duration a finite tween ends at once whatever its loop count, while an endless one
      // writes its end value every frame.
      finished = s.loops >= 0;
      if (!finished) s.elapsed = 0;
    } else {
      // One long frame can cover several loops: with duration 0.5, 3 loops and a step of 1.2, two
      // loops are counted and the third stands at 0.2, or t = 0.4.
      while (s.elapsed >= s.duration) {
        if (s.loops >= 0 && s.loopsDone + 1 >= s.loops) {
          finished = true;
          break;
        }
        s.elapsed -= s.duration;
        ++s.loopsDone;
        // Lets the setter see the start value at every wrap, even when the frame lands well inside
        // the next loop.
        if (s.loopType == LoopType::Restart) Write(s, s.from);
      }
    }
    if (finished) {
      Finish(i, /*inJumpToEnd=*/true);
      continue;
    }
    const float t = s.duration > 0 ? s.elapsed / s.duration : 1.f;
    // Backward loops flip t before easing, so the way back retraces the same curve: t = 0.25 is
    // eased as 0.75.
    Write(s, ValueAt(s, LoopRunsForward(s, s.loopsDone) ? t : 1.f - t));
  }
  m_InUpdate = false;
}

// Releases every tween on inTarget without final values or callbacks, and also sweeps up tweens
// whose targets are already gone.
void TweenManager::KillAll(const Object& inTarget) {
  for (Slot& s : m_Slots) {
    if (!s.live) continue;
    // A target being torn down is already marked destroyed and no longer resolves.
    Object* target = s.target.Get();
    if (target == nullptr || target == &inTarget) Release(s);
  }
}

// May include tweens whose target is gone but whose slot has not been released yet.
size_t TweenManager::Count() const { return m_Live; }

// --- Transform and value shorthands ---------------------------------------------------------------

namespace {

// The tween tracks the GameObject that owns the transform. The lambdas below hold a bare Transform
// pointer, and the target check before each advance is what keeps them from using it after the
// owner is gone.
Ref<Object> OwnerOf(Transform& inTransform) { return Ref<Object>(&inTransform.GetGameObject()); }

TweenValue FromVec(const Vec3& v) { return TweenValue{{v.x, v.y, v.z, 0}}; }
Vec3 ToVec(const TweenValue& v) { return Vec3{v.v[0], v.v[1], v.v[2]}; }

}  // namespace

Tween TweenManager::Move(Transform& tr, const Vec3& inTo, float inDuration) {
  Transform* t = &tr;
  return To(OwnerOf(tr), 3, [t] { return FromVec(t->Position()); }, [t](const TweenValue& v) { t->SetPosition(ToVec(v)); },
            FromVec(inTo), inDuration);
}

Tween TweenManager::LocalMove(Transform& tr, const Vec3& inTo, float inDuration) {
  Transform* t = &tr;
  return To(OwnerOf(tr), 3, [t] { return FromVec(t->LocalPosition()); },
            [t](const TweenValue& v) { t->SetLocalPosition(ToVec(v)); }, FromVec(inTo), inDuration);
}

// The setter reads the position again on each write and changes only x, so it can run together
// with a LocalMoveY on the same transform.
Tween TweenManager::LocalMoveX(Transform& tr, float inTo, float inDuration) {
  Transform* t = &tr;
  return To(OwnerOf(tr), 1, [t] { return FromFloat(t->LocalPosition().x); },
            [t](const TweenValue& v) {
              Vec3 p = t->LocalPosition();
              p.x = v.v[0];
              t->SetLocalPosition(p);
            },
            FromFloat(inTo), inDuration);
}

Tween TweenManager::LocalMoveY(Transform& tr, float inTo, float inDuration) {
  Transform* t = &tr;
  return To(OwnerOf(tr), 1, [t] { return FromFloat(t->LocalPosition().y); },
            [t](const TweenValue& v) {
              Vec3 p = t->LocalPosition();
              p.y = v.v[0];
              t->SetLocalPosition(p);
            },
            FromFloat(inTo), inDuration);
}

Tween TweenManager::Scale(Transform& tr, const Vec3& inTo, float inDuration) {
  Transform* t = &tr;
  return To(OwnerOf(tr), 3, [t] { return FromVec(t->LocalScale()); },
            [t](const TweenValue& v) { t->SetLocalScale(ToVec(v)); }, FromVec(inTo), inDuration);
}

// Each axis travels from its own start, so a scale of (1, 2, 1) tweened to 2 changes x and z and
// leaves y alone.
Tween TweenManager::Scale(Transform& tr, float inUniform, float inDuration) {
  return Scale(tr, Vec3{inUniform, inUniform, inUniform}, inDuration);
}

namespace {
// Axis 0 is x, 1 is y and any other value is z; SetScaleAxis uses the same mapping.
template <int Axis>
TweenValue ScaleAxis(const Transform& t) {
  const Vec3& s = t.LocalScale();
  return FromFloat(Axis == 0 ? s.x : (Axis == 1 ? s.y : s.z));
}
template <int Axis>
void SetScaleAxis(Transform& t, float inValue) {
  // Works on a fresh copy so the other two axes keep their current values, which lets ScaleX,
  // ScaleY and ScaleZ overlap.
  Vec3 s = t.LocalScale();
  (Axis == 0 ? s.x : (Axis == 1 ? s.y : s.z)) = inValue;
  t.SetLocalScale(s);
}
}  // namespace

Tween TweenManager::ScaleX(Transform& tr, float inTo, float inDuration) {
  Transform* t = &tr;
  return To(OwnerOf(tr), 1, [t] { return ScaleAxis<0>(*t); }, [t](const TweenValue& v) { SetScaleAxis<0>(*t, v.v[0]); },
            FromFloat(inTo), inDuration);
}

Tween TweenManager::ScaleY(Transform& tr, float inTo, float inDuration) {
  Transform* t = &tr;
  return To(OwnerOf(tr), 1, [t] { return ScaleAxis<1>(*t); }, [t](const TweenValue& v) { SetScaleAxis<1>(*t, v.v[0]); },
            FromFloat(inTo), inDuration);
}

Tween TweenManager::ScaleZ(Transform& tr, float inTo, float inDuration) {
  Transform* t = &tr;
  return To(OwnerOf(tr), 1, [t] { return ScaleAxis<2>(*t); }, [t](const TweenValue& v) { SetScaleAxis<2>(*t, v.v[0]); },
            FromFloat(inTo), inDuration);
}

// Each Euler angle takes its own shortest way, so going from 0 to 350 turns by -10, and asking for
// 360 from 0 gives no turn at all.
Tween TweenManager::LocalRotate(Transform& tr, const Vec3& inEulerTo, float inDuration) {
  Transform* t = &tr;
  return To(OwnerOf(tr), 3, [t] { return FromVec(t->LocalEulerAngles()); },
            [t](const TweenValue& v) { t->SetLocalEulerAngles(ToVec(v)); }, FromVec(inEulerTo), inDuration,
            /*inAnglesShortest=*/true);
}

Tween TweenManager::Rotate(Transform& tr, const Vec3& inEulerTo, float inDuration) {
  Transform* t = &tr;
  return To(OwnerOf(tr), 3, [t] { return FromVec(t->EulerAngles()); },
            [t](const TweenValue& v) { t->SetEulerAngles(ToVec(v)); }, FromVec(inEulerTo), inDuration,
            /*inAnglesShortest=*/true);
}

// Fills the slot directly instead of going through To, which would need wrappers around the
// caller's functions. The target serves only to end the tween when it goes away.
Tween TweenManager::Float(Ref<Object> inTarget, std::function<float()> inGet, std::function<void(float)> inSet,
                          float inTo, float inDuration) {
  uint32_t index = 0;
  Slot& s = Acquire(inTarget, 1, FromFloat(inTo), inDuration, false, index);
  s.access = Access::Float;
  s.getFloat = std::move(inGet);
  s.setFloat = std::move(inSet);
  return Tween(this, index, s.generation);
}

// Moves all four channels, alpha included; use Alpha to leave the others to someone else.
Tween TweenManager::ColorTo(Ref<Object> inTarget, std::function<Color()> inGet,
                            std::function<void(const Color&)> inSet, const Color& inTo, float inDuration) {
  uint32_t index = 0;
  Slot& s = Acquire(inTarget, 4, FromColor(inTo), inDuration, false, index);
  s.access = Access::Color;
  s.getColor = std::move(inGet);
  s.setColor = std::move(inSet);
  return Tween(this, index, s.generation);
}

// The getter is needed for more than the start value: Write calls it each time to pick up the
// current red, green and blue.
Tween TweenManager::Alpha(Ref<Object> inTarget, std::function<Color()> inGet,
                          std::function<void(const Color&)> inSet, float inTo, float inDuration) {
  uint32_t index = 0;
  Slot& s = Acquire(inTarget, 1, FromFloat(inTo), inDuration, false, index);
  s.access = Access::Alpha;
  s.getColor = std::move(inGet);
  s.setColor = std::move(inSet);
  return Tween(this, index, s.generation);
}

}  // namespace tt
