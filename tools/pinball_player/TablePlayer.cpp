#include "tools/pinball_player/TablePlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>

#include "content/PinballBuilders.h"
#include "content/PlayScene.h"
#include "core/GameManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/render/ColliderOverlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/settings/Prefs.h"
#include "engine/time/Time.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetSystem.h"
#include "objects/BallBase.h"
#include "pinball/BallNudge.h"
#include "pinball/BlinkerSprite.h"
#include "pinball/Flipper.h"
#include "pinball/LevelMeter.h"
#include "pinball/PinBallModule.h"
#include "pinball/TopDiamond.h"
#include "screens/ScreenManager.h"
#include "screens/ScreenModule.h"
#include "ui/GlobalSounds.h"
#include "ui/UI.h"

namespace tiltopia::tools {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kDegrees = 3.14159265f / 180.f;

// The engine with the real play scene, as the app runs it headless.
class Session {
 public:
  bool Load(int inWidth, int inHeight, unsigned long long inSeed, bool inDraws) {
    GameManager::ShouldShowTutorial = true;
    GameManager::ShouldUseAccelerometerGravity = true;
    GlobalSounds::MusicVolume = GlobalSounds::kDefaultMusicVolume;
    GlobalSounds::EffectsVolume = GlobalSounds::kDefaultEffectsVolume;
    UI::ParentLockEnabled = false;
    UI::SecureLockEnabled = false;
    tt::AudioListener::volume = 1.f;
    tt::Time::Reset();
    tt::Physics::ResetSettings();
    tt::Random::Seed(inSeed);
    tt::Display::SetSize(inWidth, inHeight);
    engine = std::make_unique<tt::Engine>();
    engine->Add(std::make_unique<tt::PhysicsWorld>());
    auto backend = std::make_unique<tt::ScriptedInputBackend>();
    input = backend.get();
    auto inputSystem = std::make_unique<tt::InputSystem>(std::move(backend));
    tt::WidgetSystem::ClaimTouchesFrom(*inputSystem);
    engine->Add(std::move(inputSystem));
    engine->Add(std::make_unique<tt::WidgetSystem>());
    tt::AudioSystemDef audio;
    audio.useDevice = false;
    engine->Add(std::make_unique<tt::AudioSystem>(audio));
    if (inDraws) {
      // Drawn only when a picture is asked for, with the colliders' outlines over it.
      auto render = tt::RenderSystem::CreateHeadless();
      if (render->IsReady()) {
        render->SetDrawOnDemand(true);
        auto colliders = std::make_shared<tt::ColliderOverlay>();
        colliders->enabled = true;
        tt::ColliderOverlay::Install(*render, colliders);
        renderer = render.get();
        engine->Add(std::move(render));
      }
    }
    content::RegisterScenes();
    return engine->LoadScene(content::kPlaySceneName);
  }
  ~Session() {
    engine.reset();
    tt::Prefs::Close();
  }

  void Frame() { engine->Frame(kFrame); }
  tt::GameObject* Find(std::string_view inName) { return engine->GetScene().FindActive(inName); }
  ScreenManager& Screens() { return *ScreenManager::Instance.Get(); }

  /// A finger goes down on the named widget for two frames; false when it is not shown.
  bool TapWidget(std::string_view inName) {
    tt::WidgetSystem* widgets = tt::WidgetSystem::Current();
    const tt::Widget* w = widgets != nullptr ? widgets->FindActive(inName) : nullptr;
    if (w == nullptr) return false;
    const tt::PixelRect r = w->ComputedRect();
    input->TouchDown(kArrowFinger, r.x + r.w * 0.5f, r.y + r.h * 0.5f);
    Frame();
    Frame();
    input->TouchUp(kArrowFinger);
    Frame();
    return true;
  }
  /// Pans with the arrows until screen inIndex is shown.
  bool GoTo(int inIndex) {
    for (int guard = 0; guard < 20 && Screens().CurrentScreenID != inIndex; ++guard) {
      if (!TapWidget(Screens().CurrentScreenID < inIndex ? "RightArrow" : "LeftArrow")) return false;
      for (int i = 0; i < 42; ++i) Frame();
    }
    return Screens().CurrentScreenID == inIndex;
  }

  /// A picture of the display as it is now; false when there is no drawing or it cannot be written.
  bool Picture(const std::string& inPath) {
    tt::Image image;
    return renderer != nullptr && renderer->ReadFrame(image) && tt::WritePng(image, inPath);
  }

  static constexpr int kArrowFinger = 90;
  std::unique_ptr<tt::Engine> engine;
  tt::RenderSystem* renderer = nullptr;
  tt::ScriptedInputBackend* input = nullptr;
};

// One bat as the player sees it.
struct Bat {
  tt::Ref<tt::GameObject> object;
  Flipper* flipper = nullptr;
  float direction = 1.f;  // +1: the left bat, pointing right from its hinge
  float length = 0.f;
  float halfThickness = 0.f;

  /// Where a ball centred at inP lies against the bat: s along it from the hinge, n above its face.
  void Measure(const tt::Vec3& inP, float& outS, float& outN) const {
    const tt::Transform& t = object->GetTransform();
    const tt::HingeJoint* hinge = object->GetComponent<tt::HingeJoint>();
    const tt::Vec3 pivot = t.TransformPoint(hinge != nullptr ? hinge->anchor : tt::Vec3{});
    const tt::Vec3 along = t.Right() * direction;
    const tt::Vec3 up = t.Up();
    const tt::Vec3 d{inP.x - pivot.x, inP.y - pivot.y, 0.f};
    outS = d.x * along.x + d.y * along.y;
    outN = d.x * up.x + d.y * up.y;
  }
  /// True when a ball of radius inR at inP could be struck by this bat now.
  bool InReach(const tt::Vec3& inP, float inR) const {
    float s = 0, n = 0;
    Measure(inP, s, n);
    return s > -1.f && s < length + inR && n > -inR && n < halfThickness + inR + 3.f;
  }
};

// What the player remembers of one ball.
struct Watched {
  tt::Ref<tt::GameObject> ball;
  tt::Vec3 anchor;      // where it was when it last moved
  double anchorTime = 0.0;
  bool restReported = false;
  bool armed = false;   // it has been down by the bats since it last rose
  int reached = 0;      // how far its current rise got: 1 up from the bats, 2 upper half, 3 diamond row
};

// A hand of the mashing style: down for a while, up for a while.
struct Hand {
  bool down = false;
  double nextChange = 0.0;
};

float RadiusOf(const tt::GameObject& inBall) {
  const tt::Vec3 s = inBall.GetTransform().LossyScale();
  return 0.5f * std::max(std::fabs(s.x), std::fabs(s.y));
}

}  // namespace

const char* StyleName(PlayStyle inStyle) {
  switch (inStyle) {
    case PlayStyle::Mash: return "mash";
    case PlayStyle::Timed: return "timed";
    case PlayStyle::Idle: return "idle";
  }
  return "?";
}

bool PlayTable(const PlayOptions& inOptions, PlayReport& outReport, std::string& outError) {
  outReport = PlayReport{};
  Session session;
  if (!session.Load(inOptions.width, inOptions.height, inOptions.seed, !inOptions.restPictures.empty())) {
    outError = "the play scene did not load";
    return false;
  }
  session.Frame();
  ScreenManager& screens = session.Screens();
  int tableIndex = -1;
  for (size_t i = 0; i < screens.Screens.size(); ++i) {
    const ScreenModule* m = screens.Screens[i]->GetComponent<ScreenModule>();
    if (m != nullptr && m->Name == content::kPinballScreenName) tableIndex = static_cast<int>(i);
  }
  if (tableIndex < 0) {
    outError = "no pinball screen in the play scene";
    return false;
  }
  if (!session.GoTo(tableIndex)) {
    outError = "the arrows did not reach the pinball screen";
    return false;
  }
  ScreenModule& screen = *screens.Screens[static_cast<size_t>(tableIndex)]->GetComponent<ScreenModule>();
  PinBallModule* table = screen._PinballModule.Get();
  if (table == nullptr) {
    outError = "the pinball screen has no table";
    return false;
  }

  // The device held as the options say, from here on.
  const float tilt = inOptions.tiltDegrees * kDegrees;
  session.input->SetTilt({-std::sin(tilt), -std::cos(tilt), 0.f});

  std::array<Bat, 2> bats;
  const char* batNames[2] = {"LeftFlipper", "RightFlipper"};
  for (int i = 0; i < 2; ++i) {
    tt::GameObject* o = session.Find(batNames[i]);
    if (o == nullptr || o->GetComponent<Flipper>() == nullptr) {
      outError = std::string("no ") + batNames[i] + " on the table";
      return false;
    }
    bats[static_cast<size_t>(i)].object = tt::Ref<tt::GameObject>(o);
    bats[static_cast<size_t>(i)].flipper = o->GetComponent<Flipper>();
    bats[static_cast<size_t>(i)].direction = i == 0 ? 1.f : -1.f;
    const auto* capsule = o->GetComponent<tt::CapsuleCollider>();
    bats[static_cast<size_t>(i)].length = capsule != nullptr ? capsule->Height() : 12.f;
    bats[static_cast<size_t>(i)].halfThickness = capsule != nullptr ? capsule->Radius() : 1.4f;
  }

  // The table's landmarks, in its own units: the bats' zone, the middle, the diamond row, the lane.
  const auto local = [&screen](const tt::Vec3& inWorld) { return inWorld - screen.GetTransform().Position(); };
  float pivotY = 0.f;
  for (const Bat& b : bats) pivotY += 0.5f * local(b.object->GetTransform().Position()).y;
  float rowY = 0.f;
  for (const auto& d : table->_TopDiamonds) {
    if (d) rowY = local(d->GetTransform().Position()).y;
  }
  float laneLeft = 1e9f;
  if (tt::GameObject* divider = session.Find("LaneDivider")) {
    const auto* box = divider->GetComponent<tt::BoxCollider>();
    laneLeft = local(divider->GetTransform().Position()).x - (box != nullptr ? box->Size().x * 0.5f : 1.5f);
  }

  // Finger points: the lower left and the lower right of the play area, in display pixels.
  const float w = static_cast<float>(inOptions.width);
  const float h = static_cast<float>(inOptions.height);
  const float area = std::min(w, h * ScreenManager::kWidestPlayAspect);
  const float areaLeft = (w - area) * 0.5f;
  const auto pressPoint = [&](int inSide, float& outX, float& outY) {
    const float fx = tt::Random::Range(0.03f, 0.47f) + (inSide == 1 ? 0.5f : 0.f);
    outX = areaLeft + area * fx;
    outY = h * tt::Random::Range(0.64f, 0.985f);
  };

  std::vector<Watched> watched;
  std::array<Hand, 2> hands;
  std::array<bool, 2> wasPressed{false, false};
  std::array<double, 2> liftAt{0.0, 0.0};
  std::array<double, 2> restUntil{0.0, 0.0};
  std::array<double, 2> pressAt{-1.0, -1.0};
  bool lastAllDiamonds = false, lastBlinkerSet = false;
  std::vector<bool> wasLit;
  int lastLevel = table->_LevelMeter ? table->_LevelMeter->SelectedIndex() : 0;
  int lastTheme = table->SelectedColorIndex;
  double lastMultiballSpawn = -10.0;
  const double start = tt::Time::NowPrecise();
  const int frames = static_cast<int>(std::lround(inOptions.seconds / kFrame));

  const auto fingerDown = [&](int inSide) {
    float x = 0, y = 0;
    pressPoint(inSide, x, y);
    session.input->TouchDown(inSide + 1, x, y);
    hands[static_cast<size_t>(inSide)].down = true;
    ++outReport.presses;
  };
  const auto fingerUp = [&](int inSide) {
    session.input->TouchUp(inSide + 1);
    hands[static_cast<size_t>(inSide)].down = false;
  };

  for (int frame = 0; frame < frames; ++frame) {
    const double now = tt::Time::NowPrecise() - start;

    // A press that took the view off the table: the child comes back with the arrows.
    if (screens.CurrentScreenID != tableIndex) {
      ++outReport.leftTable;
      for (int side = 0; side < 2; ++side) {
        if (hands[static_cast<size_t>(side)].down) fingerUp(side);
      }
      for (int i = 0; i < 42; ++i) session.Frame();
      if (!session.GoTo(tableIndex)) {
        outError = "could not come back to the table";
        return false;
      }
      watched.clear();
      continue;
    }

    // The fingers.
    if (inOptions.style == PlayStyle::Mash) {
      for (int side = 0; side < 2; ++side) {
        Hand& hand = hands[static_cast<size_t>(side)];
        if (now < hand.nextChange) continue;
        if (hand.down) {
          fingerUp(side);
          hand.nextChange = now + tt::Random::Range(0.05f, 0.7f);
        } else {
          fingerDown(side);
          hand.nextChange = now + tt::Random::Range(0.06f, 0.45f);
        }
      }
    } else if (inOptions.style == PlayStyle::Timed) {
      for (int side = 0; side < 2; ++side) {
        const auto s = static_cast<size_t>(side);
        if (hands[s].down) {
          if (now >= liftAt[s]) {
            fingerUp(side);
            restUntil[s] = now + 0.12;
          }
          continue;
        }
        if (now < restUntil[s] || hands[1 - s].down) continue;
        bool ballComes = false;
        for (const auto& ref : screen.ActiveBalls) {
          const tt::GameObject* ball = ref.Get();
          if (ball == nullptr) continue;
          const tt::Rigidbody* body = ball->GetComponent<tt::Rigidbody>();
          if (body == nullptr) continue;
          const tt::Vec3 v = body->Velocity();
          // A ball over the bat now, or one that will be there in a tenth of a second.
          const tt::Vec3 p = body->Position();
          const tt::Vec3 soon{p.x + v.x * 0.1f, p.y + v.y * 0.1f, p.z};
          const float r = RadiusOf(*ball);
          // A player waits for a ball lying by the hinge to roll out along the bat (striking it there
          // only holds it): it strikes one over the outer part of the bat, or one lying still on it.
          float along = 0.f, above = 0.f;
          bats[s].Measure(p, along, above);
          const bool worthIt = along > bats[s].length * 0.3f || v.Magnitude() < 3.f;
          if (worthIt && (bats[s].InReach(p, r) || bats[s].InReach(soon, r))) ballComes = true;
        }
        // A child's reaction takes a moment, never quite the same: the finger goes down a little
        // after the ball is seen coming, and stays a little more or less.
        if (ballComes && pressAt[s] < 0.0) pressAt[s] = now + tt::Random::Range(0.f, 0.08f);
        if (pressAt[s] >= 0.0 && now >= pressAt[s]) {
          pressAt[s] = -1.0;
          fingerDown(side);
          liftAt[s] = now + tt::Random::Range(0.15f, 0.3f);
        }
      }
    }

    session.Frame();
    const double t = tt::Time::NowPrecise() - start;
    if (inOptions.traceEvery > 0.0 && std::fmod(t, inOptions.traceEvery) < kFrame) {
      for (const auto& ref : screen.ActiveBalls) {
        if (const tt::GameObject* b = ref.Get()) {
          const tt::Vec3 q = local(b->GetTransform().Position());
          std::fprintf(stderr, "%.2f ball (%.1f, %.1f) bats %d%d\n", t, q.x, q.y, bats[0].flipper->IsPressed() ? 1 : 0,
                       bats[1].flipper->IsPressed() ? 1 : 0);
        }
      }
    }
    for (int side = 0; side < 2; ++side) {
      const bool pressed = bats[static_cast<size_t>(side)].flipper->IsPressed();
      if (pressed && !wasPressed[static_cast<size_t>(side)]) ++outReport.flips;
      wasPressed[static_cast<size_t>(side)] = pressed;
    }

    // The balls: rises from the bats, and rests.
    for (const auto& ref : screen.ActiveBalls) {
      tt::GameObject* ball = ref.Get();
      if (ball == nullptr) continue;
      auto it = std::find_if(watched.begin(), watched.end(), [&](const Watched& e) { return e.ball == ref; });
      const tt::Vec3 p = local(ball->GetTransform().Position());
      if (it == watched.end()) {
        watched.push_back({ref, p, t, false, false, 0});
        const BallBase* base = ball->GetComponent<BallBase>();
        if (base != nullptr && base->BallColor != BallColor::Reflective) {
          // A multiball's balls come 0.3 s apart; a gap of a second starts a new one.
          if (t - lastMultiballSpawn > 1.0) {
            ++outReport.multiballs;
            if (outReport.firstMultiball < 0) outReport.firstMultiball = t;
          }
          lastMultiballSpawn = t;
        }
        continue;
      }
      Watched& e = *it;
      if (p.x < laneLeft) {
        if (p.y < pivotY + 6.f) {
          e.armed = true;
          e.reached = 0;
        } else if (e.armed) {
          const int level = p.y > rowY - 4.f ? 3 : p.y > 0.f ? 2 : p.y > pivotY + 18.f ? 1 : 0;
          for (int k = e.reached + 1; k <= level; ++k) {
            ++(k == 1 ? outReport.sentUp : k == 2 ? outReport.upperHalf : outReport.diamondRow);
          }
          e.reached = std::max(e.reached, level);
          if (e.reached == 3) e.armed = false;
        }
      }
      const tt::Vec3 moved = p - e.anchor;
      if (moved.Magnitude() > kRestDistance) {
        e.anchor = p;
        e.anchorTime = t;
        e.restReported = false;
      } else if (!e.restReported && t - e.anchorTime >= kRestSeconds) {
        e.restReported = true;
        // A ball lying on a bat (held up, or down on a table turned so that the bat is level) is
        // the child's to strike, not stuck.
        bool onBat = false;
        for (const Bat& b : bats) onBat |= b.InReach(ball->GetTransform().Position(), RadiusOf(*ball));
        if (p.x < laneLeft && !onBat) {
          outReport.rests.push_back({t, p.x, p.y});
          if (!inOptions.restPictures.empty()) {
            char name[160];
            std::snprintf(name, sizeof name, "/rest-%dx%d-%s-seed%llu-%.0fs.png", inOptions.width, inOptions.height,
                          StyleName(inOptions.style), inOptions.seed, t);
            session.Picture(inOptions.restPictures + name);
          }
        }
      }
    }
    watched.erase(std::remove_if(watched.begin(), watched.end(), [](const Watched& e) { return !e.ball; }),
                  watched.end());

    // The rewards.
    int lit = 0;
    outReport.diamondLights.resize(table->_TopDiamonds.size(), 0);
    wasLit.resize(table->_TopDiamonds.size(), false);
    for (size_t i = 0; i < table->_TopDiamonds.size(); ++i) {
      const bool on = table->_TopDiamonds[i] && table->_TopDiamonds[i]->_IsActive;
      if (on && !wasLit[i]) ++outReport.diamondLights[i];
      wasLit[i] = on;
      lit += on ? 1 : 0;
    }
    const bool allDiamonds = !table->_TopDiamonds.empty() && lit == static_cast<int>(table->_TopDiamonds.size());
    if (allDiamonds && !lastAllDiamonds) {
      ++outReport.diamondSets;
      if (outReport.firstDiamondSet < 0) outReport.firstDiamondSet = t;
    }
    lastAllDiamonds = allDiamonds;
    bool blinkerSet = !table->_Blinkers.empty();
    for (const auto& b : table->_Blinkers) blinkerSet = blinkerSet && b && !b->IsEnabled;
    if (blinkerSet && !lastBlinkerSet) {
      ++outReport.blinkerSets;
      if (outReport.firstBlinkerSet < 0) outReport.firstBlinkerSet = t;
    }
    lastBlinkerSet = blinkerSet;
    const int level = table->_LevelMeter ? table->_LevelMeter->SelectedIndex() : 0;
    if (level != lastLevel && (level > lastLevel || (level == -1 && lastLevel >= 0))) {
      ++outReport.levelBars;
      if (outReport.firstLevelBar < 0) outReport.firstLevelBar = t;
    }
    lastLevel = level;
    if (table->SelectedColorIndex != lastTheme) {
      ++outReport.themes;
      if (outReport.firstTheme < 0) outReport.firstTheme = t;
      lastTheme = table->SelectedColorIndex;
    }
  }
  outReport.seconds = tt::Time::NowPrecise() - start;
  if (const BallNudge* nudge = screen.GetGameObject().GetComponent<BallNudge>()) outReport.nudges = nudge->Nudges();
  return true;
}

}  // namespace tiltopia::tools
