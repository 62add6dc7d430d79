// The game manager's touch handling: up to _MaxTouches touches a frame. A touch that holds an object
// drags it; any other touch casts a ray through the finger and acts on the first thing hit.
//
// Two kinds of slot serve a touch. The drag slots are keyed by the finger's id: the touch list
// closes up when an earlier finger lifts, and a drag that followed the place in the list would hand
// a dragged planet to whichever finger moved into it. The spawn timers stay with the place in the
// list (touch i uses timer i) and outlive the touch: a tap too short to spawn leaves its interval
// running, so the next touch in that place spawns in its first frame and quick taps stream balls
// (one every second tap) just as a held finger does.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/GameManager.h"
#include "core/SpawnZone.h"
#include "core/TouchArea.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "emitters/BubbleCannon.h"
#include "field/Wheel.h"
#include "music/StaffNote.h"
#include "props/Cloud.h"
#include "props/NumberBox.h"
#include "props/Pickup.h"
#include "props/TouchSparkle.h"
#include "objects/BallBase.h"
#include "objects/Bubble.h"
#include "objects/Planet.h"
#include "pinball/FlipperInputController.h"
#include "ui/GlobalSounds.h"
#include "screens/ScreenBounds.h"
#include "pinball/TouchTrigger.h"
#include "screens/ScreenManager.h"
#include "screens/ScreenModule.h"

namespace tiltopia {
namespace {

// How far a touch ray reaches, world units.
constexpr float kRayLength = 1000.f;
// Velocity dragging: units/s per unit of distance to the finger, and the top speed.
constexpr float kDragGain = 800.f;
constexpr float kMaxDragSpeed = 2000.f;
// A touch-spawned bubble's size (whole numbers, both ends included) and its push upwards.
constexpr int kBubbleMinSize = 4;
constexpr int kBubbleMaxSize = 9;
constexpr tt::Vec3 kBubbleLift{0.f, 0.2f, 0.f};

}  // namespace

void GameManager::SetTouchTime(int inSlot, double inTime) {
  const auto i = static_cast<size_t>(inSlot);
  _LastTouchTimes[i] = static_cast<float>(inTime);
  m_TouchTimes[i] = inTime;
}

int GameManager::SlotForFinger(int inFingerId) {
  int free = -1;
  for (size_t i = 0; i < m_SlotFingers.size(); ++i) {
    if (m_SlotFingers[i] == inFingerId) return static_cast<int>(i);
    if (free < 0 && m_SlotFingers[i] == kNoFinger) free = static_cast<int>(i);
  }
  if (free < 0) return -1;
  // A slot taken by a new finger starts with nothing in hand and nothing made.
  m_SlotFingers[static_cast<size_t>(free)] = inFingerId;
  _DraggingBalls[static_cast<size_t>(free)].Reset();
  for (tt::Ref<tt::GameObject>& made : m_LastSpawned[static_cast<size_t>(free)]) made.Reset();
  return free;
}

bool GameManager::ReleaseDrag(int inSlot) {
  tt::Ref<tt::GameObject>& dragged = _DraggingBalls[static_cast<size_t>(inSlot)];
  tt::GameObject* go = dragged.Get();
  if (go == nullptr) return false;
  if (Planet* planet = go->GetComponent<Planet>()) planet->SnapToCenter();
  if (BallBase* base = go->GetComponent<BallBase>()) base->SetIsDragging(false);
  dragged.Reset();
  return true;
}

bool GameManager::CastTouchRay(const tt::Ray& inRay, int inSlot, tt::RaycastHit& outHit) const {
  if (!tt::Physics::Raycast(inRay, kRayLength, outHit)) return false;
  // What a finger has just made lies under it, and while that cannot be grabbed the finger's ray
  // goes on through it to what lies behind (the area that made it): otherwise a held finger would
  // wait for every new ball to fall clear of it before the next interval began. Anything made by
  // another touch, or grown grabbable, stops the ray as usual.
  const RecentSpawns& recent = m_LastSpawned[static_cast<size_t>(inSlot)];
  const auto isOwnFresh = [&recent](const tt::GameObject* inHit) {
    if (inHit == nullptr) return false;
    for (const tt::Ref<tt::GameObject>& ref : recent) {
      const tt::GameObject* own = ref.Get();
      if (own == nullptr || (inHit != own && inHit->Parent() != own)) continue;
      const BallBase* base = own->GetComponent<BallBase>();
      return base != nullptr && !base->IsDragReady;
    }
    return false;
  };
  float travelled = 0.f;
  for (size_t step = 0; step < recent.size() && isOwnFresh(outHit.gameObject); ++step) {
    // A ray that starts inside a shape does not meet it: go on from just inside the object.
    constexpr float kStepInside = 0.01f;
    travelled += outHit.distance + kStepInside;
    const tt::Ray beyond{outHit.point + inRay.direction * kStepInside, inRay.direction};
    if (travelled >= kRayLength || !tt::Physics::Raycast(beyond, kRayLength - travelled, outHit)) return false;
  }
  return true;
}

void GameManager::HandleTouchInput() {
  const int slots = static_cast<int>(std::min(
      {_DraggingBalls.size(), _LastTouchTimes.size(), m_TouchTimes.size(), m_SlotFingers.size(), m_LastSpawned.size()}));
  const int n = std::min({tt::Input::touchCount(), _MaxTouches, slots});

  // A finger that is no longer served (taken by a widget, or gone without an end) lets go.
  for (int s = 0; s < slots; ++s) {
    const int finger = m_SlotFingers[static_cast<size_t>(s)];
    if (finger == kNoFinger) continue;
    bool served = false;
    for (int i = 0; i < n && !served; ++i) served = tt::Input::GetTouch(i).fingerId == finger;
    if (served) continue;
    (void)ReleaseDrag(s);
    m_SlotFingers[static_cast<size_t>(s)] = kNoFinger;
  }

  tt::Camera* camera = tt::Camera::Main();
  // A finger that slid from the play area onto a bar beside it acts at the play area's edge, so it
  // never drags a planet, or aims a ray, into a neighbouring screen.
  const float barWidth = (static_cast<float>(tt::Display::Width()) - ScreenManager::PlayAreaWidth()) * 0.5f;
  for (int i = 0; i < n; ++i) {
    tt::Touch touch = tt::Input::GetTouch(i);
    touch.position.x = std::clamp(touch.position.x, barWidth, static_cast<float>(tt::Display::Width()) - barWidth);
    const int slot = SlotForFinger(touch.fingerId);
    if (slot < 0) continue;
    tt::Ref<tt::GameObject>& dragged = _DraggingBalls[static_cast<size_t>(slot)];

    if (tt::IsFinal(touch.phase)) {
      // A touch that dragged ends its place's interval; any other leaves it running.
      if (ReleaseDrag(slot)) SetTouchTime(i, -1.0);
      // The drag slot is free for the next finger.
      m_SlotFingers[static_cast<size_t>(slot)] = kNoFinger;
      // The end of any touch releases the flipper control held down.
      if (FlipperInputController* flipper = _FlipperInputController.Get()) flipper->DoReleased();
      _FlipperInputController.Reset();
      continue;
    }

    if (ShouldShowTutorial) {
      if (ScreenModule* screen = CurrentScreen()) screen->HideFingerAnim();
    }
    if (camera == nullptr) continue;

    if (tt::GameObject* go = dragged.Get()) {
      const float depth = camera->GetTransform().Position().z;
      const tt::Vec3 point = camera->ScreenToWorldPoint(touch.position.x, touch.position.y, depth);
      DragBall(*go, point, go->GetComponent<Planet>() == nullptr);
      continue;
    }
    dragged.Reset();  // an object that is gone leaves its slot empty

    m_TouchBegan = touch.phase == tt::TouchPhase::Began;
    tt::RaycastHit hit;
    if (CastTouchRay(camera->ScreenPointToRay(touch.position.x, touch.position.y), slot, hit)) {
      HandleRaycastHit(hit, slot, i);
    } else if (TouchSparkle* sparkle = TouchSparkle::Instance.Get()) {
      sparkle->DoTouchedPixels(touch.fingerId, touch.position.x, touch.position.y, m_TouchBegan);
    }
  }
}

void GameManager::HandleRaycastHit(const tt::RaycastHit& inHit, int inSlot, int inTimerSlot) {
  tt::GameObject* go = inHit.gameObject;
  if (go == nullptr) return;
  // A toy's touch-only stand-in is a touch on the toy itself.
  if (const TouchArea* area = go->GetComponent<TouchArea>()) {
    if (tt::GameObject* target = area->Target.Get()) go = target;
  }

  // The toys that react to touch come first, in this order, as they are built; each ends the
  // dispatch: a flipper control (pressed once, held until any touch ends), an enabled pickup, an
  // enabled staff note, the number cube, a touch trigger, an enabled wheel on the parent, an enabled
  // cloud on the grandparent.
  if (!_FlipperInputController) {
    _FlipperInputController = go->GetComponent<FlipperInputController>();
    if (FlipperInputController* flipper = _FlipperInputController.Get()) {
      flipper->DoTouched();
      return;
    }
  }
  if (Pickup* pickup = go->GetComponent<Pickup>(); pickup != nullptr && pickup->IsEnabled()) {
    pickup->DoTouched();
    return;
  }
  if (StaffNote* staff = go->GetComponent<StaffNote>(); staff != nullptr && staff->IsEnabled()) {
    staff->DoTouched();
    return;
  }
  if (NumberBox* cube = go->GetComponent<NumberBox>()) {  // enabled or not
    cube->DoTouched();
    return;
  }
  if (TouchTrigger* trigger = go->GetComponent<TouchTrigger>()) {  // enabled or not
    trigger->DoTouched();
    return;
  }
  if (tt::GameObject* parent = go->Parent()) {
    if (Wheel* wheel = parent->GetComponent<Wheel>(); wheel != nullptr && wheel->IsEnabled()) {
      wheel->DoSpin();
      return;
    }
    if (tt::GameObject* grandparent = parent->Parent()) {
      if (Cloud* cloud = grandparent->GetComponent<Cloud>(); cloud != nullptr && cloud->IsEnabled()) {
        cloud->Burst();
        return;
      }
    }
  }

  if (SpawnZone* zone = go->GetComponent<SpawnZone>()) {
    RunSpawnTimer(inTimerSlot, inSlot, inHit, *zone);
    return;
  }
  if (go->CompareTag("Bubble")) {
    if (tt::GameObject* parent = go->Parent()) {
      if (Bubble* bubble = parent->GetComponent<Bubble>()) bubble->FingerPopBubble();
    }
  } else if (BallBase* base = go->GetComponent<BallBase>()) {
    if (base->IsDragReady) {
      _DraggingBalls[static_cast<size_t>(inSlot)] = go;
      base->SetIsDragging(true);
    }
  } else if (TouchSparkle* sparkle = TouchSparkle::Instance.Get();
             sparkle != nullptr && go->GetComponent<FlipperInputController>() == nullptr) {
    // Nothing here to play with (a wall, the scenery behind the toys): the last resort answers it.
    // A flipper area is a toy even while the other one holds the flippers.
    if (const tt::Camera* camera = tt::Camera::Main()) {
      const tt::Vec3 px = camera->WorldToScreenPoint(inHit.point);
      sparkle->DoTouchedWorld(m_SlotFingers[static_cast<size_t>(inSlot)], inHit.point, px.x, px.y, m_TouchBegan);
    }
  }
  SetTouchTime(inTimerSlot, -1.0);
}

void GameManager::RunSpawnTimer(int inSlot, int inFingerSlot, const tt::RaycastHit& inHit, SpawnZone& inZone) {
  const double now = tt::Time::NowPrecise();
  const double started = m_TouchTimes[static_cast<size_t>(inSlot)];
  if (started == -1.0) {
    SetTouchTime(inSlot, now);
    return;
  }
  if (now - started <= static_cast<double>(SpawnRepeatSpeed)) return;
  SetTouchTime(inSlot, -1.0);

  const tt::Vec3 p{inHit.point.x, inHit.point.y, inHit.point.z - inZone.zOffset};
  const tt::Vec3 none{};
  // What this spawn makes under the finger, found as the newest entry of the counted list afterwards.
  const tt::GameObject* newestCounted = _ActiveBalls.empty() ? nullptr : _ActiveBalls.back().Get();
  switch (inZone.SpawnType) {
    case SpawnType::RandomBall:
      SpawnBall(p, BallColor::Rnd, none, -1.f, true);
      break;
    case SpawnType::RedBall:
    case SpawnType::OrangeBall:
    case SpawnType::YellowBall:
    case SpawnType::GreenBall:
    case SpawnType::BlueBall:
    case SpawnType::PurpleBall:
      // RedBall (2) to PurpleBall (7) map onto Red (1) to Purple (6).
      SpawnBall(p, static_cast<BallColor>(static_cast<int32_t>(inZone.SpawnType) - 1), none, -1.f, true);
      break;
    case SpawnType::Bubble:
      SpawnBubble(p, 0, static_cast<float>(tt::Random::Range(kBubbleMinSize, kBubbleMaxSize)), kBubbleLift);
      break;
    case SpawnType::Comet:
      SpawnComet(p, none);
      break;
    case SpawnType::SunBeam:
      SpawnSunBeam(p, none);
      break;
    case SpawnType::BubbleCannon:
      // The touched cannon fires its projectile (the position is not used).
      if (BubbleCannon* cannon = inZone.GetGameObject().GetComponent<BubbleCannon>()) cannon->ShootBall();
      break;
    case SpawnType::PinBall:
      SpawnBall(p, BallColor::Reflective, none, -1.f, false);
      break;
    default:
      // Planets, stars, fruit and sports balls stand in the scene; a touch here only runs the timer.
      break;
  }
  PlaySpawnSound(inZone.SpawnType);
  // A cannon's shot leaves from its muzzle. A bubble is not passed by: it rises slowly, and bubbles
  // blown into the ones still at the finger would burst out of the crowd every which way; a blown
  // bubble holds the next back until it has drifted off the finger (or is old enough to pop).
  if (inZone.SpawnType == SpawnType::BubbleCannon) return;
  if (_ActiveBalls.empty() || _ActiveBalls.back().Get() == newestCounted) return;
  const tt::Ref<tt::GameObject> made = _ActiveBalls.back();
  // The newest first; the oldest of the few kept gives way.
  RecentSpawns& recent = m_LastSpawned[static_cast<size_t>(inFingerSlot)];
  std::move_backward(recent.begin(), recent.end() - 1, recent.end());
  recent.front() = made;
}

void GameManager::PlaySpawnSound(SpawnType inType) {
  // A stream of spawns walks up and down a pentatonic scale instead of repeating one note: varied,
  // never out of tune with itself, and no draw from the game's random source.
  static constexpr float kScale[] = {1.f, 1.125f, 1.25f, 1.5f, 1.6875f, 1.5f, 1.25f, 1.125f};
  const tt::AudioClipPtr* clip = nullptr;
  switch (inType) {
    case SpawnType::RandomBall:
    case SpawnType::RedBall:
    case SpawnType::OrangeBall:
    case SpawnType::YellowBall:
    case SpawnType::GreenBall:
    case SpawnType::BlueBall:
    case SpawnType::PurpleBall:
    case SpawnType::PinBall:
      clip = &_SpawnClip;
      break;
    case SpawnType::Bubble:
    case SpawnType::Comet:
    case SpawnType::SunBeam:
      clip = &_BlowClip;
      break;
    default:
      return;  // a cannon plays its own shot; other areas make nothing
  }
  GlobalSounds* sounds = GlobalSounds::Instance.Get();
  if (sounds == nullptr || !*clip) return;
  sounds->PlayClip(*clip, _SpawnVolume, kScale[m_SpawnNote]);
  m_SpawnNote = (m_SpawnNote + 1) % std::size(kScale);
}

void GameManager::DragBall(tt::GameObject& inDragGO, const tt::Vec3& inTouchPoint,
                           bool inShouldRespectCollisions) {
  tt::Transform& t = inDragGO.GetTransform();
  if (inShouldRespectCollisions) {
    tt::Rigidbody* body = inDragGO.GetComponent<tt::Rigidbody>();
    if (body == nullptr) return;
    tt::Vec3 v = (inTouchPoint - t.Position()) * kDragGain;
    if (v.Magnitude() > kMaxDragSpeed) v = v.Normalized() * kMaxDragSpeed;
    body->SetVelocity(v);
    return;
  }
  // Placed directly, without regard to collisions; depth stays. Never off its own screen, though: a
  // finger held down while the view turns to the next screen would carry it there, out of sight of
  // its own for good.
  const tt::Vec3 at = t.Position();
  tt::Vec3 target{inTouchPoint.x, inTouchPoint.y, at.z};
  if (const ScreenBounds* bounds = inDragGO.GetComponentInParent<ScreenBounds>()) {
    target = bounds->Hold(target, 0.5f * std::abs(t.LossyScale().x));
  }
  t.SetPosition(target);
}

}  // namespace tiltopia
