// The garden as a child plays it: a popped cloud comes back, flowers and fruit are collected and
// return with new pictures, lightning flashes with thunder, the bulb turns day to night, the
// signposts and the bird on the cloud stay upright whatever the tilt, the plants sway each at its
// own pace, the hedges reach from floor to ceiling and the petals fall once and are gone.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSystem.h"
#include "engine/widgets/SpriteWidget.h"
#include "props/LightingManager.h"
#include "props/LightningBolts.h"
#include "props/Pickup.h"
#include "props/PickupManager.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

class GardenScreenTest : public RealScene {
 protected:
  void SetUp() override {
    RealScene::SetUp();
    RunSeconds(0.3);
    for (size_t i = 0; i < Screens().Screens.size(); ++i) {
      if (Screen(static_cast<int>(i))->Name == "Garden") index = static_cast<int>(i);
    }
    ASSERT_GE(index, 0) << "no screen named Garden";
    GoToScreen(index);
    garden = Screen(index);
  }
  /// Every object of the garden with this name, active or not.
  std::vector<tt::GameObject*> AllNamed(std::string_view inName) {
    std::vector<tt::GameObject*> out;
    for (const auto& o : Scene().Objects()) {
      if (!o->IsDestroyed() && o->Name() == inName && o->GetTransform().IsChildOf(garden->GetTransform())) {
        out.push_back(o.get());
      }
    }
    return out;
  }
  static float Wrap(float inDegrees) {
    float a = std::fmod(inDegrees, 360.f);
    if (a > 180.f) a -= 360.f;
    if (a <= -180.f) a += 360.f;
    return a;
  }

  int index = -1;
  ScreenModule* garden = nullptr;
};

TEST_F(GardenScreenTest, APoppedCloudComesBack) {
  std::vector<tt::GameObject*> clouds = AllNamed("Cloud");
  ASSERT_EQ(clouds.size(), 2u);
  tt::GameObject* container = clouds[0]->GetTransform().Child(0).GetGameObject().Name() == "Container"
                                  ? &clouds[0]->GetTransform().Child(0).GetGameObject()
                                  : nullptr;
  ASSERT_NE(container, nullptr);
  ASSERT_TRUE(Tap("CloudBody"));
  EXPECT_FALSE(container->ActiveSelf()) << "the touched cloud should burst";
  RunSeconds(1.5);
  EXPECT_FALSE(container->ActiveSelf());
  RunSeconds(3);
  EXPECT_TRUE(container->ActiveSelf()) << "a burst cloud comes back within 2 to 4 s";
}

TEST_F(GardenScreenTest, FlowersCollectedComeBackAsTheNextFlower) {
  PickupManager* flowers = garden->_PickupManager.Get();
  ASSERT_NE(flowers, nullptr);
  std::vector<tt::GameObject*> group;
  for (const auto& p : flowers->Pickups) group.push_back(p.Get());
  ASSERT_EQ(group.size(), 5u);
  RunSeconds(6);  // balls from earlier screens are gone; everything is shown
  for (tt::GameObject* flower : group) {
    ASSERT_TRUE(flower->ActiveSelf());
    const tt::Vec3 p = Pixels(flower->GetTransform().Position());
    FingerDownPx(7, p.x, p.y);
    RunFrames(2);
    FingerUp(7);
    RunFrames(2);
  }
  RunSeconds(1);
  for (tt::GameObject* flower : group) EXPECT_FALSE(flower->ActiveSelf()) << "a touched flower is collected";
  RunSeconds(6);
  for (tt::GameObject* flower : group) {
    EXPECT_TRUE(flower->ActiveSelf()) << "the flowers come back";
    EXPECT_EQ(flower->GetComponent<tt::SpriteWidget>()->spriteName, "Sunflower");
  }
}

TEST_F(GardenScreenTest, FruitFromThePlaceholdersIsCollectedAndReturns) {
  std::vector<tt::GameObject*> groups = AllNamed("FruitPickups");
  ASSERT_EQ(groups.size(), 1u);
  auto* manager = groups[0]->GetComponent<PickupManager>();
  ASSERT_EQ(manager->Pickups.size(), 5u);
  for (const auto& ref : manager->Pickups) {
    tt::GameObject* fruit = ref.Get();
    ASSERT_NE(fruit, nullptr) << "the list names the fruit, not the placeholders it replaced";
    EXPECT_NE(fruit->GetComponent<Pickup>(), nullptr);
  }
  tt::GameObject* first = manager->Pickups[0].Get();
  tt::GameObject* shine = &first->GetTransform().Child(1).GetGameObject();
  const tt::Vec3 before = shine->GetTransform().LocalEulerAngles();
  RunFrames(10);
  EXPECT_GT(std::abs(Wrap(shine->GetTransform().LocalEulerAngles().y - before.y)), 1.f) << "the shine spins";

  for (const auto& ref : manager->Pickups) {
    const tt::Vec3 p = Pixels(ref.Get()->GetTransform().Position());
    FingerDownPx(7, p.x, p.y);
    RunFrames(2);
    FingerUp(7);
    RunFrames(2);
  }
  RunSeconds(1);
  for (const auto& ref : manager->Pickups) EXPECT_FALSE(ref.Get()->ActiveSelf());
  RunSeconds(6);
  for (const auto& ref : manager->Pickups) {
    EXPECT_TRUE(ref.Get()->ActiveSelf());
    EXPECT_EQ(ref.Get()->GetComponent<tt::SpriteWidget>()->spriteName, "Strawberry");
  }
}

TEST_F(GardenScreenTest, LightningFlashesWithThunder) {
  std::vector<tt::GameObject*> lightning = AllNamed("Lightning");
  ASSERT_EQ(lightning.size(), 1u);
  auto* thunder = lightning[0]->GetComponent<tt::AudioSource>();
  bool flashed = false;
  bool rumbled = false;
  for (int frame = 0; frame < 60 * 11 && !(flashed && rumbled); ++frame) {
    RunFrames(1);
    for (const auto& bolt : lightning[0]->GetComponent<LightningBolts>()->_Bolts) {
      if (bolt.Get() != nullptr && bolt.Get()->ActiveSelf()) flashed = true;
    }
    if (thunder->IsPlaying()) rumbled = true;
  }
  EXPECT_TRUE(flashed);
  EXPECT_TRUE(rumbled);
}

TEST_F(GardenScreenTest, TheBulbTurnsDayToNightAndBack) {
  ASSERT_TRUE(LightingManager::Instance->IsDaylight);
  ASSERT_TRUE(Tap("LightBulb"));
  EXPECT_FALSE(LightingManager::Instance->IsDaylight);
  ASSERT_TRUE(Tap("LightBulb"));
  EXPECT_TRUE(LightingManager::Instance->IsDaylight);
}

TEST_F(GardenScreenTest, SignpostsStayUprightAndTheBirdRidesItsCloud) {
  const std::vector<tt::GameObject*> posts = AllNamed("Signpost");
  ASSERT_EQ(posts.size(), 2u);
  const std::vector<tt::GameObject*> birds = AllNamed("Bird");
  ASSERT_EQ(birds.size(), 1u);
  tt::GameObject* cloud = AllNamed("Cloud")[0];
  const tt::Vec3 seat = birds[0]->GetTransform().Position() - cloud->GetTransform().Position();
  const tt::Vec3 tilts[] = {{-0.6f, -0.8f, 0.f}, {0.7f, -0.7f, 0.f}, {0.f, 1.f, 0.f}};
  for (const tt::Vec3& g : tilts) {
    SCOPED_TRACE(testing::Message() << "tilt " << g.x << ", " << g.y);
    Tilt(g);
    RunSeconds(1.5);
    const tt::Vec3 down = tt::Physics::gravity.Normalized();
    for (tt::GameObject* post : posts) {
      EXPECT_LT(tt::Dot(post->GetTransform().Up(), down), -0.9f) << "a post leans into the tilt";
    }
    const tt::Vec3 now = birds[0]->GetTransform().Position() - cloud->GetTransform().Position();
    // The bird follows in its frame step and the cloud sways after it, so it trails by a frame.
    EXPECT_NEAR(now.x, seat.x, 0.1f) << "the bird keeps its seat on the swaying cloud";
    EXPECT_NEAR(now.y, seat.y, 0.1f);
    EXPECT_GT(tt::Dot(birds[0]->GetTransform().Up(), tt::Camera::Main()->GetTransform().Up()), 0.999f);
  }
}

TEST_F(GardenScreenTest, PlantsSwayEachAtItsOwnPointOfTheClip) {
  const std::vector<tt::GameObject*> plants = AllNamed("Plant");
  ASSERT_GE(plants.size(), 3u);
  RunSeconds(0.5);
  std::vector<float> angles;
  for (tt::GameObject* p : plants) {
    ASSERT_TRUE(p->GetComponent<tt::Animation>()->IsPlaying("Sway"));
    angles.push_back(Wrap(p->GetTransform().LocalEulerAngles().z));
  }
  RunSeconds(0.4);
  float moved = 0.f;
  for (size_t i = 0; i < plants.size(); ++i) {
    moved = std::max(moved, std::abs(Wrap(plants[i]->GetTransform().LocalEulerAngles().z) - angles[i]));
  }
  EXPECT_GT(moved, 1.f) << "the plants sway";
  std::sort(angles.begin(), angles.end());
  EXPECT_GT(angles.back() - angles.front(), 3.f) << "the plants sway in step";
}

TEST_F(GardenScreenTest, PetalsFallOnceAndAreGone) {
  engine->Add(std::make_unique<tt::RenderSystem>(nullptr));  // particles age in the drawing step
  ASSERT_EQ(AllNamed("PetalShower").size(), 1u) << "the petals fall when the garden first opens";
  RunSeconds(7);
  EXPECT_TRUE(AllNamed("PetalShower").empty()) << "the shower removes itself once its petals have faded";
}

// The garden fits every display's view: the hedges reach from the floor to the ceiling, and the
// ball area, the sun, the signposts and the plants are in sight (laid out for a phone, they would be
// beyond the edges of the shorter 3:4 play area of a square or landscape display), and a finger on
// the ball area brings balls.
class GardenDisplayTest : public GardenScreenTest {
 protected:
  void SetUp() override {}
};

TEST_F(GardenDisplayTest, TheGardenFitsTheView) {
  const std::pair<int, int> displays[] = {{1080, 1920}, {1536, 2048}, {1000, 1000}, {1280, 720}};
  for (const auto& [w, h] : displays) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    displayWidth = w;
    displayHeight = h;
    GardenScreenTest::SetUp();
    const float half = tt::Camera::Main()->orthographicSize;
    const std::vector<tt::GameObject*> hedges = AllNamed("Hedge");
    ASSERT_EQ(hedges.size(), 2u);
    for (tt::GameObject* hedge : hedges) EXPECT_NEAR(hedge->GetTransform().LocalScale().y, 2.f * half, 1e-3f);
    const tt::Vec3 centre = garden->GetTransform().Position();
    for (const char* name : {"GardenBalls", "GardenSun", "SignBoard", "PlantPicture"}) {
      for (const tt::GameObject* piece : AllNamed(name)) {
        const float y = piece->GetTransform().Position().y - centre.y;
        EXPECT_LT(std::abs(y), half) << name << " at " << y << ", the view reaching " << half;
      }
    }
    ASSERT_TRUE(FingerDownOn(1, "GardenBalls"));
    RunSeconds(0.3);
    FingerUp(1);
    RunFrames(1);
    EXPECT_GT(garden->ActiveBalls.size(), 0u) << "no ball from the ball area";
  }
}

}  // namespace
}  // namespace tiltopia::test
