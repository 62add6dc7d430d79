// The game manager's spawning, pooling and removal: counted objects (balls, comets, sun beams, music
// notes) enter through admission, which enforces the screen's and the overall limit by removing the
// oldest; they leave only through DestroyBall. Bubbles cycle through a fixed pool.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "objects/Ball.h"
#include "music/MusicModule.h"
#include "music/MusicNote.h"
#include "objects/BallBase.h"
#include "objects/Bubble.h"
#include "objects/Comet.h"
#include "screens/ScreenManager.h"
#include "screens/ScreenModule.h"

namespace tiltopia {
namespace {

// A music note's uniform scale.
constexpr float kMusicNoteScale = 5.f;
// ReturnAllBubblesToCache reports passes beyond this count.
constexpr int kBubbleLoopWarning = 100;

/// Removes the first entry that refers to inObject, and every entry whose object is gone.
void RemoveFrom(std::vector<tt::Ref<tt::GameObject>>& ioList, const tt::GameObject* inObject) {
  bool removed = false;
  std::erase_if(ioList, [&](const tt::Ref<tt::GameObject>& inRef) {
    const tt::GameObject* go = inRef.Get();
    if (go == nullptr) return true;
    if (!removed && go == inObject) {
      removed = true;
      return true;
    }
    return false;
  });
}

void Launch(tt::GameObject& inObject, const tt::Vec3& inForceVector) {
  if (tt::Rigidbody* body = inObject.GetComponent<tt::Rigidbody>()) {
    body->SetVelocity({});
    body->AddForce(inForceVector, tt::ForceMode::Impulse);
  }
}

}  // namespace

BallColor GameManager::ColorForDraw(BallColor inColor, float inDraw) {
  const auto value = static_cast<int32_t>(inColor);
  if ((value >= 1 && value <= 6) || inColor == BallColor::Reflective) return inColor;
  // Six equal bands; the thresholds are the single-precision sixths.
  if (inDraw < 1.f / 6.f) return BallColor::Red;
  if (inDraw < 1.f / 3.f) return BallColor::Orange;
  if (inDraw < 1.f / 2.f) return BallColor::Yellow;
  if (inDraw < 2.f / 3.f) return BallColor::Green;
  if (inDraw < 5.f / 6.f) return BallColor::Blue;
  return BallColor::Purple;
}

ScreenModule* GameManager::CurrentScreen() const {
  ScreenManager* screens = ScreenManager::Instance.Get();
  return screens != nullptr ? screens->CurrentScreen.Get() : nullptr;
}

bool GameManager::OnCurrentScreen(const tt::Vec3& inPoint) const {
  const ScreenModule* screen = CurrentScreen();
  if (screen == nullptr) return true;
  const float centre = screen->GetTransform().Position().x;
  return std::abs(inPoint.x - centre) <= ScreenManager::kScreenSpacing * 0.5f;
}

bool GameManager::ExceedsMaxBallsOnScreen() const {
  const ScreenModule* screen = CurrentScreen();
  if (screen == nullptr || screen->MaxBallsOnScreen == -1) return false;
  return static_cast<size_t>(std::max(screen->MaxBallsOnScreen, 0)) < screen->ActiveBalls.size();
}

void GameManager::PruneCounted() {
  const auto gone = [](const tt::Ref<tt::GameObject>& inRef) { return !inRef; };
  std::erase_if(_ActiveBalls, gone);
  if (ScreenManager* screens = ScreenManager::Instance.Get()) {
    for (const tt::Ref<tt::GameObject>& s : screens->Screens) {
      if (tt::GameObject* go = s.Get()) {
        if (auto* module = go->GetComponent<ScreenModule>()) std::erase_if(module->ActiveBalls, gone);
      }
    }
  }
}

tt::GameObject* GameManager::Admit(const tt::Template& inTemplate, const tt::Vec3& inPoint) {
  if (!OnCurrentScreen(inPoint)) return nullptr;
  tt::GameObject* copy = GetScene().Instantiate(inTemplate);
  if (copy == nullptr) return nullptr;
  // An object destroyed elsewhere would otherwise hold a place in a limit for good.
  PruneCounted();
  ScreenModule* screen = CurrentScreen();
  _ActiveBalls.emplace_back(copy);
  if (screen != nullptr) screen->ActiveBalls.emplace_back(copy);

  // One removal per limit at most; the screen's removal also shortens the overall list.
  if (ExceedsMaxBallsOnScreen()) DestroyBall(screen->ActiveBalls.front().Get());
  if (_ActiveBalls.size() > static_cast<size_t>(std::max(_MaxBalls, 0)))
    DestroyBall(_ActiveBalls.front().Get());

  copy->GetTransform().SetPosition(inPoint);
  if (screen != nullptr && screen->Container) {
    copy->GetTransform().SetParent(&screen->Container->GetTransform(), true);
  }
  return copy;
}

void GameManager::SpawnBall(const tt::Vec3& inPoint, BallColor inColor, const tt::Vec3& inForceVector) {
  SpawnBall(inPoint, inColor, inForceVector, -1.f, true);
}

void GameManager::SpawnBall(const tt::Vec3& inPoint, BallColor inColor, const tt::Vec3& inForceVector,
                            float inRadius, bool inIsDraggable) {
  tt::GameObject* go = Admit(_Ball, inPoint);
  if (go == nullptr) return;
  go->SetActive(true);

  Ball* ball = go->GetComponent<Ball>();
  if (ball != nullptr) {
    ball->ScreenID = ScreenManager::Instance ? ScreenManager::Instance->CurrentScreenID : 0;
    ball->ObjectType = ObjectType::Ball;
    ball->BallColor = inColor;  // Rnd stays Rnd whatever colour it shows
    if (!inIsDraggable) ball->SetDraggable(false);
  }
  Launch(*go, inForceVector);

  const float draw = tt::Random::Range(0.f, 1.f);  // drawn on every spawn, used or not
  const BallColorInfo* info = FindBallColorInfo(ColorForDraw(inColor, draw));
  if (info == nullptr) return;
  tt::Color shown{kReflectiveRgba[0] / 255.f, kReflectiveRgba[1] / 255.f, kReflectiveRgba[2] / 255.f,
                  kReflectiveRgba[3] / 255.f};
  if (info->paletteIndex >= 0) {
    const auto index = static_cast<size_t>(info->paletteIndex);
    shown = index < _Colors.size() ? _Colors[index] : tt::Color{1, 1, 1, 1};
  }
  if (ball != nullptr) ball->SetColor(shown);
  go->SetName(info->objectName);
  go->SetLayer(info->layer);
  const float s = inRadius == -1.f ? info->size : inRadius;
  go->GetTransform().SetLocalScale({s, s, s});
}

void GameManager::SpawnComet(const tt::Vec3& inPoint, const tt::Vec3& inForceVector) {
  SpawnCometFrom(_Comet, inPoint, inForceVector);
}

void GameManager::SpawnSunBeam(const tt::Vec3& inPoint, const tt::Vec3& inForceVector) {
  // A sun beam flies with the comet behaviour and counts as a comet.
  SpawnCometFrom(_SunBeam, inPoint, inForceVector);
}

void GameManager::SpawnCometFrom(const tt::Template& inTemplate, const tt::Vec3& inPoint,
                                 const tt::Vec3& inForceVector) {
  tt::GameObject* go = Admit(inTemplate, inPoint);
  if (go == nullptr) return;
  go->SetActive(true);
  if (Comet* comet = go->GetComponent<Comet>()) {
    comet->ScreenID = ScreenManager::Instance ? ScreenManager::Instance->CurrentScreenID : 0;
    comet->ObjectType = ObjectType::Comet;
  }
  Launch(*go, inForceVector);
}

void GameManager::SpawnMusicNote(const tt::Vec3& inPoint, const tt::Vec3& inForceVector,
                                 const tt::Color& inColor, InstrumentType inInstrumentType) {
  tt::GameObject* go = Admit(_MusicNote, inPoint);
  if (go == nullptr) return;
  go->GetTransform().SetLocalScale({kMusicNoteScale, kMusicNoteScale, kMusicNoteScale});
  go->SetActive(true);
  const int screenId = ScreenManager::Instance ? ScreenManager::Instance->CurrentScreenID : 0;
  if (MusicNote* note = go->GetComponent<MusicNote>()) {
    ScreenModule* screen = CurrentScreen();
    note->Init(screenId, ObjectType::MusicNote, inInstrumentType, inColor,
               screen != nullptr ? screen->MusicModule : tt::Ref<MusicModule>());
  } else if (BallBase* base = go->GetComponent<BallBase>()) {
    // A template without a note behaviour still records its screen and kind.
    base->ScreenID = screenId;
    base->ObjectType = ObjectType::MusicNote;
  }
  Launch(*go, inForceVector);
}

void GameManager::SpawnBubble(const tt::Vec3& inPoint, int inPhase, float inRadius,
                              const tt::Vec3& inForceVector) {
  // As for counted objects: a bubble belongs to the current screen, so it is made only there.
  if (!OnCurrentScreen(inPoint)) return;
  if (_BubblePool.empty()) {
    // The pool is dry: the oldest bubble in play starts a new life as the newest.
    tt::Ref<tt::GameObject> oldest;
    if (!_ActiveBubbles.empty()) {
      oldest = _ActiveBubbles.front();
      _ActiveBubbles.erase(_ActiveBubbles.begin());
    }
    _ActiveBubbles.push_back(oldest);
  } else {
    _ActiveBubbles.push_back(_BubblePool.front());
    _BubblePool.erase(_BubblePool.begin());
  }
  tt::GameObject* go = _ActiveBubbles.back().Get();
  if (go == nullptr) {
    go = GetScene().Instantiate(_Bubble);
    _ActiveBubbles.back() = go;
    if (go == nullptr) {
      _ActiveBubbles.pop_back();
      return;
    }
  }

  ScreenModule* screen = CurrentScreen();
  if (screen != nullptr && screen->Container) {
    go->GetTransform().SetParent(&screen->Container->GetTransform(), false);
  }
  go->GetTransform().SetPosition(inPoint);
  go->GetTransform().SetLocalScale({inRadius, inRadius, inRadius});
  go->SetActive(true);
  if (Bubble* bubble = go->GetComponent<Bubble>()) {
    bubble->ScreenID = ScreenManager::Instance ? ScreenManager::Instance->CurrentScreenID : 0;
    bubble->Phase = inPhase;
    bubble->Init();
  }
  Launch(*go, inForceVector);
}

void GameManager::ReturnBubbleToCache(tt::GameObject* inBubbleGameObject) {
  if (inBubbleGameObject == nullptr || inBubbleGameObject->IsDestroyed()) return;
  if (Bubble* bubble = inBubbleGameObject->GetComponent<Bubble>()) bubble->IsPopped = true;
  if (tt::GameObject* pool = _PoolContainer.Get()) {
    inBubbleGameObject->GetTransform().SetParent(&pool->GetTransform(), true);
  }
  RemoveFrom(_ActiveBubbles, inBubbleGameObject);
  // A bubble returned twice stays in the pool once, so the pool never outgrows its bubbles.
  const bool pooled =
      std::any_of(_BubblePool.begin(), _BubblePool.end(),
                  [&](const tt::Ref<tt::GameObject>& r) { return r.Get() == inBubbleGameObject; });
  if (!pooled) _BubblePool.emplace_back(inBubbleGameObject);
  inBubbleGameObject->SetActive(false);
}

void GameManager::ReturnAllBubblesToCache() {
  tt::GameObject* pool = _PoolContainer.Get();
  for (int i = 0; !_ActiveBubbles.empty(); ++i) {
    if (i > kBubbleLoopWarning) tt::Log::Message(">>>>>>> Infinite Loop " + std::to_string(i));
    tt::GameObject* go = _ActiveBubbles.front().Get();
    if (go != nullptr) {
      if (Bubble* bubble = go->GetComponent<Bubble>()) bubble->IsPopped = true;
      if (pool != nullptr) go->GetTransform().SetParent(&pool->GetTransform(), true);
      go->SetActive(false);
    }
    _ActiveBubbles.erase(_ActiveBubbles.begin());
    if (go != nullptr) _BubblePool.emplace_back(go);
  }
}

void GameManager::DestroyBall(tt::GameObject* inBallGO) {
  if (inBallGO == nullptr || inBallGO->IsDestroyed()) return;
  BallBase* base = inBallGO->GetComponent<BallBase>();

  // Free every touch slot that drags it; the slots' spawn timers stay as they are.
  for (tt::Ref<tt::GameObject>& slot : _DraggingBalls) {
    if (slot.Get() == inBallGO) {
      if (base != nullptr) base->SetIsDragging(false);
      slot.Reset();
    }
  }

  RemoveFrom(_ActiveBalls, inBallGO);
  if (base != nullptr) {
    ScreenManager* screens = ScreenManager::Instance.Get();
    if (screens != nullptr && base->ScreenID >= 0 &&
        static_cast<size_t>(base->ScreenID) < screens->Screens.size()) {
      if (tt::GameObject* s = screens->Screens[static_cast<size_t>(base->ScreenID)].Get()) {
        if (auto* module = s->GetComponent<ScreenModule>()) RemoveFrom(module->ActiveBalls, inBallGO);
      }
    }
  }
  inBallGO->SetActive(false);
  GetScene().Destroy(inBallGO);
}

}  // namespace tiltopia
