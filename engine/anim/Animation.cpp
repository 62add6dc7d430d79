/*
 * Plays keyframed clips by keeping a running time for each entry in m_Clips and writing sampled
 * track values to transforms, renderers or setters. Play binds a clip's tracks to their targets
 * and writes the first pose; Update then calls Advance, which moves the time and passes a wrapped
 * copy of it to Apply. Bind has to come before Apply, because Apply writes only tracks that have a
 * binding slot. AnimationState handles read and change the same entries by index.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace tt {

// ---- AnimationState -------------------------------------------------------------------------

AnimationState::AnimationState(Animation* inAnimation, int inIndex) : m_Animation(inAnimation), m_Index(inIndex) {}

// The handle keeps an index rather than a pointer to the entry, so it survives m_Clips growing.
// AddClip only appends or replaces in place, so an index keeps its clip name for the life of the
// animation.
Animation* AnimationState::Resolve() const {
  Animation* a = m_Animation.Get();
  if (a == nullptr || m_Index < 0 || static_cast<size_t>(m_Index) >= a->m_Clips.size()) return nullptr;
  return a;
}

bool AnimationState::IsValid() const { return Resolve() != nullptr; }

// The view points into the stored clip, so don't hold it across an AddClip, which can move or
// replace that clip.
std::string_view AnimationState::Name() const {
  const Animation* a = Resolve();
  return a != nullptr ? std::string_view(a->m_Clips[static_cast<size_t>(m_Index)].clip.Name()) : std::string_view();
}

float AnimationState::Length() const {
  const Animation* a = Resolve();
  return a != nullptr ? a->m_Clips[static_cast<size_t>(m_Index)].clip.Length() : 0.f;
}

float AnimationState::Time() const {
  const Animation* a = Resolve();
  return a != nullptr ? a->m_Clips[static_cast<size_t>(m_Index)].time : 0.f;
}

// Only the number changes here; the pose follows at the next Update or Sample if the clip is
// playing, or when Play starts it.
void AnimationState::SetTime(float inSeconds) {
  if (Animation* a = Resolve()) a->m_Clips[static_cast<size_t>(m_Index)].time = inSeconds;
}

float AnimationState::Speed() const {
  const Animation* a = Resolve();
  return a != nullptr ? a->m_Clips[static_cast<size_t>(m_Index)].speed : 0.f;
}

void AnimationState::SetSpeed(float inSpeed) {
  if (Animation* a = Resolve()) a->m_Clips[static_cast<size_t>(m_Index)].speed = inSpeed;
}

WrapMode AnimationState::GetWrapMode() const {
  const Animation* a = Resolve();
  return a != nullptr ? a->m_Clips[static_cast<size_t>(m_Index)].wrapMode : WrapMode::Once;
}

void AnimationState::SetWrapMode(WrapMode inMode) {
  if (Animation* a = Resolve()) a->m_Clips[static_cast<size_t>(m_Index)].wrapMode = inMode;
}

bool AnimationState::IsPlaying() const {
  const Animation* a = Resolve();
  return a != nullptr && a->m_Clips[static_cast<size_t>(m_Index)].playing;
}

// ---- Animation ------------------------------------------------------------------------------

namespace {

// Searches depth first: a child's whole subtree is tried before its next sibling, and the first
// match wins when names repeat. The root itself is not compared.
GameObject* FindDescendant(GameObject& inRoot, std::string_view inName) {
  const Transform& t = inRoot.GetTransform();
  for (size_t i = 0; i < t.ChildCount(); ++i) {
    GameObject& child = t.Child(i).GetGameObject();
    if (child.Name() == inName) return &child;
    if (GameObject* found = FindDescendant(child, inName)) return found;
  }
  return nullptr;
}

}  // namespace

int Animation::IndexOf(std::string_view inName) const {
  for (size_t i = 0; i < m_Clips.size(); ++i) {
    if (m_Clips[i].clip.Name() == inName) return static_cast<int>(i);
  }
  return -1;
}

AnimationState Animation::AddClip(AnimationClip inClip) {
  if (defaultClip.empty()) defaultClip = inClip.Name();
  int index = IndexOf(inClip.Name());
  if (index < 0) {
    index = static_cast<int>(m_Clips.size());
    m_Clips.emplace_back();
  }
  Entry& e = m_Clips[static_cast<size_t>(index)];
  // Resets the whole entry, so a replaced clip stops, rewinds and loses its old bindings, which
  // were laid out for the old tracks.
  e = Entry{};
  // The entry gets its own wrap mode, so SetWrapMode on a state leaves the clip's own setting
  // alone. It is read before the clip is moved from.
  e.wrapMode = inClip.GetWrapMode();
  e.clip = std::move(inClip);
  return AnimationState(this, index);
}

AnimationState Animation::State(std::string_view inName) {
  const int index = IndexOf(inName);
  return index < 0 ? AnimationState() : AnimationState(this, index);
}

const AnimationClip* Animation::Clip(std::string_view inName) const {
  const int index = IndexOf(inName);
  return index < 0 ? nullptr : &m_Clips[static_cast<size_t>(index)].clip;
}

bool Animation::Play(std::string_view inName) {
  const int index = IndexOf(inName);
  if (index < 0) return false;
  for (size_t i = 0; i < m_Clips.size(); ++i) {
    // Only clips that were playing are rewound; a time set by hand on an idle clip is kept for
    // when it is played.
    if (static_cast<int>(i) != index && m_Clips[i].playing) {
      m_Clips[i].playing = false;
      m_Clips[i].time = 0.f;
    }
  }
  Entry& e = m_Clips[static_cast<size_t>(index)];
  if (!e.playing) {
    e.playing = true;
    Bind(e);
    Apply(e, e.clip.WrapTime(e.time, e.wrapMode));  // the first pose shows at once, not a frame later
  }
  return true;
}

void Animation::Stop(std::string_view inName) {
  const int index = IndexOf(inName);
  if (index < 0) return;
  m_Clips[static_cast<size_t>(index)].playing = false;
  m_Clips[static_cast<size_t>(index)].time = 0.f;
}

void Animation::Stop() {
  for (Entry& e : m_Clips) {
    e.playing = false;
    e.time = 0.f;
  }
}

bool Animation::IsPlaying(std::string_view inName) const {
  const int index = IndexOf(inName);
  return index >= 0 && m_Clips[static_cast<size_t>(index)].playing;
}

bool Animation::IsPlaying() const {
  for (const Entry& e : m_Clips) {
    if (e.playing) return true;
  }
  return false;
}

// Advances no time and skips idle clips, so setting the time of a stopped clip and sampling writes
// nothing.
void Animation::Sample() {
  for (Entry& e : m_Clips) {
    if (!e.playing) continue;
    Bind(e);
    Apply(e, e.clip.WrapTime(e.time, e.wrapMode));
  }
}

// A clip already started by hand before the first frame is not replaced by the default.
void Animation::Start() {
  if (playAutomatically && !IsPlaying()) Play();
}

void Animation::Update() {
  const float delta = tt::Time::Delta();
  for (Entry& e : m_Clips) {
    if (e.playing) Advance(e, delta);
  }
}

void Animation::Advance(Entry& inEntry, float inDelta) {
  inEntry.time += inDelta * inEntry.speed;
  const float length = inEntry.clip.Length();
  if (inEntry.wrapMode == WrapMode::Once) {
    // The sign of the speed decides which end counts. With length 2, speed 1 and time 1.95, a
    // delta of 0.1 gives 2.05, so the pose at 2 is written and the clip stops. A Once clip played
    // backwards from time 0 ends on its first step, so set its time to Length() first. At speed 0
    // it never ends.
    const bool endedForwards = inEntry.speed > 0.f && inEntry.time >= length;
    const bool endedBackwards = inEntry.speed < 0.f && inEntry.time <= 0.f;
    if (endedForwards || endedBackwards) {
      Apply(inEntry, endedForwards ? length : 0.f);
      inEntry.playing = false;
      inEntry.time = 0.f;
      return;
    }
  }
  // The stored time stays unwrapped, because PingPong needs the full running time to tell the way
  // out from the way back.
  Apply(inEntry, inEntry.clip.WrapTime(inEntry.time, inEntry.wrapMode));
}

void Animation::Bind(Entry& inEntry) {
  if (inEntry.bound) return;
  // Set even if some targets turn out to be missing: a descendant added later is not picked up
  // until AddClip replaces the entry.
  inEntry.bound = true;
  const std::vector<AnimationTrack>& tracks = inEntry.clip.Tracks();
  // One slot per track, filled or not, so that Apply can pair tracks and bindings by index.
  inEntry.bindings.assign(tracks.size(), Binding{});
  for (size_t i = 0; i < tracks.size(); ++i) {
    GameObject* target =
        tracks[i].target.empty() ? &GetGameObject() : FindDescendant(GetGameObject(), tracks[i].target);
    if (target == nullptr) continue;
    Binding& b = inEntry.bindings[i];
    b.object = target;
    if (tracks[i].property == TrackProperty::Color || tracks[i].property == TrackProperty::Alpha) {
      if (auto* sprite = target->GetComponent<SpriteRenderer>()) {
        b.sprite = sprite;
      } else if (auto* mesh = target->GetComponent<MeshRenderer>()) {
        mesh->GetMaterial();  // its own material now, so that writing colours never copies later
        b.mesh = mesh;
      }
    }
  }
}

// Tracks are written in the order they were added, so when two drive the same property of one
// object, the later one wins.
void Animation::Apply(Entry& inEntry, float inClipTime) {
  const std::vector<AnimationTrack>& tracks = inEntry.clip.Tracks();
  for (size_t i = 0; i < tracks.size() && i < inEntry.bindings.size(); ++i) {
    const AnimationTrack& track = tracks[i];
    const Binding& b = inEntry.bindings[i];
    float v[4] = {0, 0, 0, 1};
    if (track.property == TrackProperty::Float) {
      // Float tracks are finished here, before the object lookup, since their setter is their only
      // destination.
      if (!track.set) continue;
      track.Sample(inClipTime, v);
      track.set(v[0]);
      continue;
    }
    GameObject* object = b.object.Get();
    // Covers both a target that was not found and one that has gone since binding.
    if (object == nullptr) continue;
    Transform& t = object->GetTransform();
    switch (track.property) {
      case TrackProperty::LocalPosition:
        track.Sample(inClipTime, v);
        t.SetLocalPosition({v[0], v[1], v[2]});
        break;
      case TrackProperty::LocalRotation:
        track.Sample(inClipTime, v);
        t.SetLocalEulerAngles({v[0], v[1], v[2]});
        break;
      case TrackProperty::LocalScale:
        track.Sample(inClipTime, v);
        t.SetLocalScale({v[0], v[1], v[2]});
        break;
      case TrackProperty::Color:
      case TrackProperty::Alpha: {
        Color c;
        if (SpriteRenderer* s = b.sprite.Get()) {
          c = s->color;
        } else if (MeshRenderer* m = b.mesh.Get()) {
          c = m->GetMaterial().GetColor();
        } else {
          break;
        }
        if (track.property == TrackProperty::Color) {
          // Starts from the current colour because Sample leaves v alone when a track has no keys;
          // the same colour is then written back.
          v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
          track.Sample(inClipTime, v);
          c = Color(v[0], v[1], v[2], v[3]);
        } else {
          // Only alpha is sampled, the rest of the colour is kept: (1, 0.5, 0, 1) with a sampled
          // 0.25 becomes (1, 0.5, 0, 0.25). A Color and an Alpha track can therefore share a
          // renderer if the Alpha track is added after the Color one.
          v[0] = c.a;
          track.Sample(inClipTime, v);
          c.a = v[0];
        }
        if (SpriteRenderer* s = b.sprite.Get()) {
          s->color = c;
        } else if (MeshRenderer* m = b.mesh.Get()) {
          m->GetMaterial().SetColor(c);
        }
        break;
      }
      case TrackProperty::Float:
        break;
    }
  }
}

}  // namespace tt
