/*
 * Writes a snapshot of the game as key and value pairs into a JSON object that the caller has
 * already opened. WriteGameState gathers the game-wide part from the two manager instances and
 * from static settings, while WriteObjectState adds what an object's own components call for and
 * hands a pinball table on to WritePinballState. The game is read through const pointers and
 * references. A missing manager or part is replaced by a default value, so the set of game-wide
 * keys stays the same.
 */
#include "content/DumpFields.h"

#include <string_view>

#include "core/GameManager.h"
#include "core/SpawnZone.h"
#include "engine/automation/JsonWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "objects/Ball.h"
#include "objects/BallBase.h"
#include "objects/Bubble.h"
#include "objects/Comet.h"
#include "objects/Fruit.h"
#include "objects/Planet.h"
#include "objects/SportsBall.h"
#include "pinball/BlinkerSprite.h"
#include "pinball/Flipper.h"
#include "pinball/LevelMeter.h"
#include "pinball/PinBallModule.h"
#include "pinball/TopDiamond.h"
#include "engine/physics/HingeJoint.h"
#include "props/PacDude.h"
#include "screens/ScreenManager.h"
#include "screens/ScreenModule.h"
#include "ui/GlobalSounds.h"
#include "ui/Language.h"
#include "ui/UI.h"

namespace tiltopia::content {
namespace {

// The first cast that succeeds wins, so a class derived from one tested here must be tested before
// its parent, or it reports the parent's name. A type not covered falls through to BallBase.
std::string_view KindOf(const BallBase& inBall) {
  if (dynamic_cast<const Ball*>(&inBall) != nullptr) return "Ball";
  if (dynamic_cast<const Bubble*>(&inBall) != nullptr) return "Bubble";
  if (dynamic_cast<const Comet*>(&inBall) != nullptr) return "Comet";
  if (dynamic_cast<const Planet*>(&inBall) != nullptr) return "Planet";
  if (dynamic_cast<const SportsBall*>(&inBall) != nullptr) return "SportsBall";
  if (dynamic_cast<const Fruit*>(&inBall) != nullptr) return "Fruit";
  if (dynamic_cast<const PacDude*>(&inBall) != nullptr) return "PacDude";
  return "BallBase";
}

// Counts the references that still test true: a list of five with two empty entries gives 3, where
// size() would give 5.
size_t LiveCount(const std::vector<tt::Ref<tt::GameObject>>& inList) {
  size_t n = 0;
  for (const auto& r : inList) n += r ? 1 : 0;
  return n;
}

// The pinball table's state: theme, counters, lit pieces and each flipper's angle and press.
void WritePinballState(tt::JsonWriter& w, const PinBallModule& inTable) {
  // Counted afresh from the pieces, whereas diamonds_active below is the table's own counter, so
  // the dump shows both. An empty reference counts as unlit.
  int diamondsLit = 0;
  for (const auto& ref : inTable._TopDiamonds) diamondsLit += ref && ref->_IsActive ? 1 : 0;
  int blinkersLit = 0;
  for (const auto& ref : inTable._Blinkers) {
    const BlinkerSprite* b = ref.Get();
    // Entry 3 is read below, so a blinker needs at least four colours; one with fewer is skipped
    // and not counted as lit.
    if (b == nullptr || b->_Colors.size() < 4) continue;
    const tt::Color c = b->CurrentColor();
    // Lit means that the current colour differs from both entry 0 and entry 3. A blinker showing
    // entry 1 counts, unless that entry equals one of those two.
    blinkersLit += !(c == b->_Colors[0]) && !(c == b->_Colors[3]) ? 1 : 0;
  }
  const LevelMeter* meter = inTable._LevelMeter.Get();
  w.Key("pinball").BeginObject();
  w.Key("theme").Int(inTable.SelectedColorIndex);
  w.Key("diamonds_active").Int(inTable._NumTopDiamondsActive);
  w.Key("diamonds_lit").Int(diamondsLit);
  w.Key("blinkers_lit").Int(blinkersLit);
  w.Key("next_multiball").Int(inTable._NumMultiBalls);
  // A table without a meter also gives 0, the same as a meter whose selected index is 0.
  w.Key("level_index").Int(meter != nullptr ? meter->SelectedIndex() : 0);
  w.Key("flippers").BeginArray();
  // The flippers are the bats under the table's object, in building order.
  std::vector<const Flipper*> flippers;
  const tt::Transform& t = inTable.GetTransform();
  // This looks at direct children, so a flipper nested deeper under the table would not be listed.
  for (size_t i = 0; i < t.ChildCount(); ++i) {
    if (const Flipper* f = t.Child(i).GetGameObject().GetComponent<Flipper>()) flippers.push_back(f);
  }
  for (const Flipper* f : flippers) {
    const tt::HingeJoint* hinge = f->GetGameObject().GetComponent<tt::HingeJoint>();
    w.BeginObject();
    w.Key("name").String(f->GetGameObject().Name());
    w.Key("angle").Number(hinge != nullptr ? hinge->Angle() : 0.f);
    w.Key("pressed").Bool(f->IsPressed());
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
}

}  // namespace

void WriteGameState(tt::JsonWriter& w, tt::Scene& /*inScene*/) {
  const ScreenManager* screens = ScreenManager::Instance.Get();
  // Without a screen manager this is -1, because 0 is a usable index into the screens array
  // written next.
  w.Key("current_screen").Int(screens != nullptr ? screens->CurrentScreenID : -1);
  w.Key("screens").BeginArray();
  if (screens != nullptr) {
    for (size_t i = 0; i < screens->Screens.size(); ++i) {
      // An empty slot, or a root without a ScreenModule, still gets a full entry with defaults, so
      // an entry's place in the array equals its index.
      const tt::GameObject* root = screens->Screens[i].Get();
      const ScreenModule* module = root != nullptr ? root->GetComponent<ScreenModule>() : nullptr;
      w.BeginObject();
      w.Key("index").Int(static_cast<long long>(i));
      w.Key("name").String(module != nullptr ? std::string_view(module->Name) : std::string_view());
      w.Key("active").Bool(root != nullptr && root->ActiveInHierarchy());
      w.Key("active_balls").Int(module != nullptr ? static_cast<long long>(LiveCount(module->ActiveBalls)) : 0);
      w.Key("max_balls").Int(module != nullptr ? module->MaxBallsOnScreen : 0);
      w.EndObject();
    }
  }
  w.EndArray();

  const GameManager* game = GameManager::Instance.Get();
  w.Key("bubbles").BeginObject();
  w.Key("pooled").Int(game != nullptr ? static_cast<long long>(LiveCount(game->_BubblePool)) : 0);
  w.Key("active").Int(game != nullptr ? static_cast<long long>(LiveCount(game->_ActiveBubbles)) : 0);
  w.EndObject();
  // This is the container's plain size; its entries are not tested one by one as the bubbles' are.
  w.Key("counted").Int(game != nullptr ? static_cast<long long>(game->_ActiveBalls.size()) : 0);

  // The settings are static members, so they are written even without a game manager; up_angle and
  // inverted below belong to the instance and fall back to 0 and false.
  w.Key("settings").BeginObject();
  w.Key("MusicVolume").Number(GlobalSounds::MusicVolume);
  w.Key("EffectsVolume").Number(GlobalSounds::EffectsVolume);
  w.Key("ShowTutorial").Bool(GameManager::ShouldShowTutorial);
  w.Key("RealGravity").Bool(GameManager::ShouldUseAccelerometerGravity);
  w.Key("ParentLock").Bool(UI::ParentLockEnabled);
  w.Key("SecureLock").Bool(UI::SecureLockEnabled);
  w.Key("Language").String(Language::Current);
  w.EndObject();
  w.Key("up_angle").Number(game != nullptr ? game->UpAngle : 0.f);
  w.Key("inverted").Bool(game != nullptr && game->IsInverted);
}

void WriteObjectState(tt::JsonWriter& w, const tt::GameObject& inObject) {
  // The three component checks are independent: an object with several of these components gets
  // each group of keys, and one with none adds nothing.
  if (const BallBase* ball = inObject.GetComponent<BallBase>()) {
    w.Key("kind").String(KindOf(*ball));
    w.Key("screen").Int(ball->ScreenID);
    w.Key("object_type").String(ToString(ball->ObjectType));
    w.Key("ball_color").String(ToString(ball->BallColor));
    w.Key("dragging").Bool(ball->IsDragging());
    w.Key("drag_ready").Bool(ball->IsDragReady);
    const tt::Rigidbody* body = inObject.GetComponent<tt::Rigidbody>();
    w.Key("velocity").Vec(body != nullptr ? body->Velocity() : tt::Vec3{});
  }
  if (const PinBallModule* table = inObject.GetComponent<PinBallModule>()) WritePinballState(w, *table);
  if (const SpawnZone* zone = inObject.GetComponent<SpawnZone>()) {
    w.Key("spawn_type").String(ToString(zone->SpawnType));
    w.Key("upright").String(ToString(zone->UprightSpawn));
    // Here the key holds text, while the game-wide key of the same name holds a boolean.
    w.Key("inverted").String(ToString(zone->InvertedSpawn));
  }
}

}  // namespace tiltopia::content
