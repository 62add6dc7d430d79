// Every kind of toy and scenery the game has stands on some screen of the play scene: a class that
// only its unit tests build is a toy no child can play with.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

std::string ShortClassName(const std::type_info& inInfo) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(inInfo.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : inInfo.name();
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

using EveryToyTest = RealScene;

TEST_F(EveryToyTest, EveryPlaceableClassStandsOnAScreen) {
  // The game's behaviours that a screen holds from the start. Not here: what the toys make while
  // playing (balls, bubbles, comets, music notes), the scene-wide managers and panels, and the
  // scene reloader (the debug console creates it to start the scene over), and the placeholders'
  // PrefabReplacer, which puts its copy in its place and goes in the scene's first frame (the
  // garden's fruit tests show its copies).
  const std::set<std::string> placeable = {
      "ScreenModule", "SpawnZone",     "BubbleCannon",       "JetStream",       "JetStreamManager",
      "Propel",       "Suction",       "Wheel",              "Killer",          "Teleporter",
      "OneWayCollider", "MusicModule", "StaffNote",          "NumberBox",       "Pickup",
      "PickupManager", "FruitPickup",      "Cloud",           "LightningBolts",
      "SpriteAnimation", "PacDude",    "Planet",             "SportsBall",      "Fruit",
      "BillboardSprite", "KeepUpright", "WallResizer",       "AnimationDelay",  "ParticleExpiration",
      "BgSprites",
  };
  std::set<std::string> seen;
  RunSeconds(0.3);
  for (int i = 0; i < static_cast<int>(Screens().Screens.size()); ++i) {
    GoToScreen(i);
    const tt::Transform& root = Screens().Screens[static_cast<size_t>(i)]->GetTransform();
    for (const auto& object : Scene().Objects()) {
      if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
      if (&object->GetTransform() != &root && !object->GetTransform().IsChildOf(root)) continue;
      for (const auto& c : object->Components()) {
        if (!c->IsDestroyed()) seen.insert(ShortClassName(typeid(*c)));
      }
    }
  }
  for (const std::string& name : placeable) EXPECT_TRUE(seen.count(name) > 0) << name << " stands on no screen";
}

}  // namespace
}  // namespace tiltopia::test
