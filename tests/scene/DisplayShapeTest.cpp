// The toy on displays of every shape, and on a window resized (or turned fullscreen) during play:
// what a child sees and touches stays where it is drawn, and the pieces of each screen stay in
// sight and apart.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "emitters/BubbleCannon.h"
#include "engine/anim/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "music/MusicNote.h"
#include "music/StaffNote.h"
#include "objects/Ball.h"
#include "pinball/Flipper.h"
#include "props/BillboardSprite.h"
#include "props/Cloud.h"
#include "props/PickupManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetSystem.h"

#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

class DisplayShapeTest : public RealScene {
 protected:
  /// Half the view's height in world units, as the camera shows it now.
  static float HalfView() { return tt::Camera::Main()->orthographicSize; }
  /// The window takes a new size, and a frame passes for the toy to see it.
  void Resize(int inWidth, int inHeight) {
    tt::Display::SetSize(inWidth, inHeight);
    RunFrames(1);
  }
  /// Display pixels of a shown widget's drawn rectangle; false when none of that name is shown.
  static bool WidgetRect(const char* inName, tt::PixelRect& outRect) {
    const tt::Widget* w = tt::WidgetSystem::Current()->FindActive(inName);
    if (w == nullptr) return false;
    outRect = w->ComputedRect();
    return true;
  }
  /// Display pixels of a flat picture's drawn rectangle (a quad of its object's scale).
  tt::PixelRect QuadRect(const tt::GameObject& inQuad) {
    const tt::Vec3 c = inQuad.GetTransform().Position();
    const tt::Vec3 s = inQuad.GetTransform().LossyScale();
    const tt::Vec3 a = Pixels(c - tt::Vec3{s.x * 0.5f, s.y * 0.5f, 0.f});
    const tt::Vec3 b = Pixels(c + tt::Vec3{s.x * 0.5f, s.y * 0.5f, 0.f});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  /// Display pixels of the box of an object's box collider (a spawn area, a cannon's touch area,
  /// a wall) as the camera sees it.
  tt::PixelRect BoxRect(const tt::GameObject& inObject) {
    const tt::Bounds b = inObject.GetComponent<tt::BoxCollider>()->GetBounds();
    const tt::Vec3 a = Pixels(b.Min());
    const tt::Vec3 c = Pixels(b.Max());
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)};
  }
  static bool Overlap(const tt::PixelRect& inA, const tt::PixelRect& inB) {
    return inA.x < inB.x + inB.w && inB.x < inA.x + inA.w && inA.y < inB.y + inB.h && inB.y < inA.y + inA.h;
  }
  /// The splash logo, shown and popped in on the first screen, covers none of the colour strips and
  /// neither corner button, stays inside the play area and is still large enough to be seen.
  void ExpectLogoClearOfStripsAndButtons() {
    tt::PixelRect logo{};
    ASSERT_TRUE(WidgetRect("SplashLogo", logo));
    const float area = ScreenManager::PlayAreaWidth();
    const float left = (static_cast<float>(tt::Display::Width()) - area) * 0.5f;
    EXPECT_GE(logo.x, left);
    EXPECT_LE(logo.x + logo.w, left + area);
    EXPECT_GE(logo.y, 0.f);
    EXPECT_GT(logo.w, 0.45f * area) << "the logo is too small to be seen";
    for (const char* strip : {"Red", "Orange", "Yellow", "Green", "Blue", "Purple"}) {
      const tt::GameObject* patch = Find(std::string(strip) + "Patch");
      ASSERT_NE(patch, nullptr) << strip;
      EXPECT_FALSE(Overlap(logo, QuadRect(*patch))) << "the logo covers the " << strip << " strip";
    }
    for (const char* button : {"OptionsButton", "LightBulb"}) {
      tt::PixelRect r{};
      if (WidgetRect(button, r)) {
        EXPECT_FALSE(Overlap(logo, r)) << "the logo covers the " << button;
      }
    }
  }
  /// A window resize during play: the display the toy is loaded on, and the one it is resized to.
  struct ResizeCase {
    int fromW, fromH, toW, toH;
  };
  /// The toy loaded on the case's first display and shown on the screen of that name; the case is
  /// named in every failure below.
  void LoadOnScreen(const ResizeCase& inCase, std::string_view inScreen) {
    displayWidth = inCase.fromW;
    displayHeight = inCase.fromH;
    Load();
    RunSeconds(0.3);
    GoToScreenNamed(inScreen);
  }
  static testing::Message Named(const ResizeCase& inCase) {
    return testing::Message() << inCase.fromW << "x" << inCase.fromH << " to " << inCase.toW << "x" << inCase.toH;
  }
  /// Pans to the screen of that name.
  void GoToScreenNamed(std::string_view inName) {
    for (size_t i = 0; i < Screens().Screens.size(); ++i) {
      if (Screen(static_cast<int>(i))->Name == inName) {
        GoToScreen(static_cast<int>(i));
        return;
      }
    }
    FAIL() << "no screen named " << inName;
  }
  /// A world position as seen from the current screen's middle.
  tt::Vec3 Local(const tt::GameObject& inObject) {
    return inObject.GetTransform().Position() - ScreenCentre(Screens().CurrentScreenID);
  }
  /// The current screen's balls, as they stand.
  std::vector<tt::Ref<tt::GameObject>> Balls() {
    std::vector<tt::Ref<tt::GameObject>> out;
    for (const auto& ball : CurrentScreen().ActiveBalls) {
      if (ball.Get() != nullptr) out.push_back(ball);
    }
    return out;
  }
  /// A finger rests on a spawn area for a moment; returns the balls that came out.
  std::vector<tt::Ref<tt::GameObject>> Drop(const char* inArea) {
    const std::vector<tt::Ref<tt::GameObject>> before = Balls();
    EXPECT_TRUE(FingerDownOn(1, inArea)) << inArea;
    RunFrames(8);
    FingerUp(1);
    RunFrames(1);
    std::vector<tt::Ref<tt::GameObject>> made;
    for (const auto& b : Balls()) {
      if (std::find(before.begin(), before.end(), b) == before.end()) made.push_back(b);
    }
    EXPECT_FALSE(made.empty()) << "nothing came out of " << inArea;
    return made;
  }
  /// Where the pieces of a screen stand: each object under its root, in build order, with its local
  /// height, the size of its box (a wall, a zone) and, for a picture that stretches with its piece,
  /// its scale. Left out are what moves by itself: the balls, bodies the physics moves, the pieces
  /// that animate (a swaying plant, a bobbing sign) and the notes that scroll across the staves.
  struct Piece {
    std::string name;
    float y;
    tt::Vec3 size;
    float x = 0.f;
    bool sways = false;  // a cloud and what rides on it go from side to side by themselves
  };
  /// The heights of the bodies on hinges (the machine's wheel, the flippers): the physics moves
  /// them, about a place the layout gives them.
  std::vector<Piece> HingedBodies(int inScreen) {
    std::vector<Piece> out;
    const std::function<void(const tt::Transform&)> walk = [&](const tt::Transform& inParent) {
      for (size_t i = 0; i < inParent.ChildCount(); ++i) {
        const tt::GameObject& o = inParent.Child(i).GetGameObject();
        if (o.GetComponent<tt::HingeJoint>() != nullptr) {
          out.push_back({std::string(o.Name()), o.GetTransform().LocalPosition().y, {}});
        }
        walk(o.GetTransform());
      }
    };
    walk(Screens().Screens[static_cast<size_t>(inScreen)]->GetTransform());
    return out;
  }
  static tt::Vec3 SizeOf(const tt::GameObject& inObject) {
    if (const auto* box = inObject.GetComponent<tt::BoxCollider>()) return box->Size();
    const std::string_view name = inObject.Name();
    const auto endsWith = [&](std::string_view inEnd) {
      return name.size() >= inEnd.size() && name.substr(name.size() - inEnd.size()) == inEnd;
    };
    if (endsWith("Look") || endsWith("Picture") || endsWith("Patch")) return inObject.GetTransform().LocalScale();
    return {};
  }
  std::vector<Piece> Pieces(int inScreen) {
    std::vector<Piece> out;
    const tt::GameObject* container = Screen(inScreen)->Container.Get();
    const std::function<void(const tt::Transform&, bool)> walk = [&](const tt::Transform& inParent, bool inSways) {
      for (size_t i = 0; i < inParent.ChildCount(); ++i) {
        const tt::GameObject& o = inParent.Child(i).GetGameObject();
        if (&o == container || o.GetComponent<tt::Animation>() != nullptr) continue;
        if (o.GetComponent<StaffNote>() != nullptr) continue;  // the music's notes come and go
        const tt::Rigidbody* body = o.GetComponent<tt::Rigidbody>();
        if (body != nullptr && !body->IsKinematic()) continue;
        const bool sways = inSways || o.GetComponent<Cloud>() != nullptr || o.GetComponent<BillboardSprite>() != nullptr;
        const tt::Vec3 at = o.GetTransform().LocalPosition();
        out.push_back({std::string(o.Name()), at.y, SizeOf(o), at.x, sways});
        walk(o.GetTransform(), sways);
      }
    };
    walk(Screens().Screens[static_cast<size_t>(inScreen)]->GetTransform(), false);
    return out;
  }
  int IndexOf(std::string_view inName) {
    for (size_t i = 0; i < Screens().Screens.size(); ++i) {
      if (Screen(static_cast<int>(i))->Name == inName) return static_cast<int>(i);
    }
    return -1;
  }
  /// The current screen's balls, as heights from its middle.
  std::vector<float> BallHeights() {
    std::vector<float> out;
    const float centre = ScreenCentre(Screens().CurrentScreenID).y;
    for (const auto& ball : CurrentScreen().ActiveBalls) {
      if (const tt::GameObject* b = ball.Get()) out.push_back(b->GetTransform().Position().y - centre);
    }
    return out;
  }
};

// The floor and the ceiling a ball meets are the ones drawn at the edges of the new view: after a
// resize to a shorter view balls must not fall through the bottom of the window onto the old floor,
// nor, upside down on a taller one, stop short of the new ceiling.
TEST_F(DisplayShapeTest, BallsRestOnTheEdgesOfTheViewAfterAResize) {
  struct Case {
    int fromWidth, fromHeight, toWidth, toHeight;
    bool upsideDown;
  };
  for (const Case c : {Case{1080, 1920, 1000, 1000, false}, Case{1080, 1920, 1280, 720, true},
                       Case{1000, 1000, 1080, 2400, true}, Case{1000, 1000, 1080, 1920, false}}) {
    SCOPED_TRACE(testing::Message() << c.fromWidth << "x" << c.fromHeight << " to " << c.toWidth << "x"
                                    << c.toHeight << (c.upsideDown ? " upside down" : ""));
    displayWidth = c.fromWidth;
    displayHeight = c.fromHeight;
    Load();
    RunSeconds(0.5);
    Resize(c.toWidth, c.toHeight);
    if (c.upsideDown) UpsideDown();
    Hold(1, OnScreen(0.f, 0.f), 0.6);  // the big area in the middle streams balls
    RunSeconds(3.0);
    const std::vector<float> heights = BallHeights();
    ASSERT_FALSE(heights.empty());
    const float half = HalfView();
    for (const float y : heights) {
      EXPECT_LT(std::abs(y), half) << "a ball out of the view, at " << y;
      // Piled on the edge it fell to (a few balls high at most).
      if (c.upsideDown) {
        EXPECT_GT(y, half - 20.f);
      } else {
        EXPECT_LT(y, -half + 20.f);
      }
    }
  }
}

// A screen laid out for one display and shown in a window resized to another stands as it would
// had the toy started at the new size: every piece in its place for the new view. So does one that
// was away (frozen on another screen) when the window changed, once the child comes to it.
TEST_F(DisplayShapeTest, AScreenResizedStandsAsOneLoadedAtTheNewSize) {
  struct Case {
    const char* screen;
    int fromWidth, fromHeight, toWidth, toHeight;
    bool away;
  };
  for (const Case c : {Case{"Machine", 1080, 1920, 1000, 1000, false}, Case{"Machine", 1280, 720, 1080, 2400, false},
                       Case{"Machine", 1080, 1920, 1280, 720, true}, Case{"Garden", 1080, 1920, 1280, 720, false},
                       Case{"Garden", 1000, 1000, 1080, 1920, false}, Case{"Garden", 1000, 1000, 1080, 2400, true},
                       Case{"Bubbles", 1080, 1920, 1000, 1000, false}, Case{"Balls", 1080, 1920, 1280, 720, false},
                       Case{"Space", 1080, 1920, 1000, 1000, false}, Case{"Numbers", 1000, 1000, 1080, 1920, false},
                       Case{"Music", 1080, 1920, 1000, 1000, false}, Case{"Pinball", 1080, 1920, 1000, 1000, false},
                       Case{"Pinball", 2560, 1080, 1080, 2400, false}, Case{"Pinball", 1080, 1920, 1000, 1000, true},
                       Case{"Bubbles", 900, 1200, 1080, 2400, false}, Case{"Balls", 900, 1200, 1080, 1920, true},
                       Case{"Music", 1080, 1920, 900, 1200, true}, Case{"Numbers", 1080, 2400, 900, 1200, false},
                       Case{"Balls", 1080, 1920, 900, 1200, false}}) {
    SCOPED_TRACE(testing::Message() << c.screen << " " << c.fromWidth << "x" << c.fromHeight << " to " << c.toWidth
                                    << "x" << c.toHeight << (c.away ? " while away" : ""));
    displayWidth = c.toWidth;
    displayHeight = c.toHeight;
    Load();
    const int index = IndexOf(c.screen);
    ASSERT_GE(index, 0);
    RunSeconds(0.3);
    GoToScreen(index);
    RunSeconds(0.5);
    const std::vector<Piece> fresh = Pieces(index);
    const std::vector<Piece> freshBodies = HingedBodies(index);

    displayWidth = c.fromWidth;
    displayHeight = c.fromHeight;
    Load();
    RunSeconds(0.3);
    if (c.away) {
      GoToScreen(index);  // laid out and shown at the old size, then left
      GoToScreen(0);
      Resize(c.toWidth, c.toHeight);
      RunSeconds(0.3);
      GoToScreen(index);
    } else {
      GoToScreen(index);
      RunSeconds(0.5);
      Resize(c.toWidth, c.toHeight);
    }
    RunSeconds(0.5);
    const std::vector<Piece> resized = Pieces(index);
    const std::vector<Piece> resizedBodies = HingedBodies(index);
    ASSERT_EQ(resized.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
      ASSERT_EQ(resized[i].name, fresh[i].name);
      EXPECT_NEAR(resized[i].y, fresh[i].y, 1e-3f) << fresh[i].name << " (piece " << i << ")";
      if (!fresh[i].sways) {
        EXPECT_NEAR(resized[i].x, fresh[i].x, 1e-3f) << fresh[i].name << " (piece " << i << ")";
      }
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(resized[i].size[axis], fresh[i].size[axis], 1e-3f) << fresh[i].name << " (piece " << i << ")";
      }
    }
    ASSERT_EQ(resizedBodies.size(), freshBodies.size());
    for (size_t i = 0; i < freshBodies.size(); ++i) {
      EXPECT_NEAR(resizedBodies[i].y, freshBodies[i].y, 0.5f) << freshBodies[i].name << " is not at its new hinge";
    }
  }
}

// The machine screen laid out for one display and then shown in a window resized to another: the
// run closes up (or opens out) to the new view while a ball rests on it, and keeps working: a ball
// let go at the top runs through the one-way floor, up the lift and through the portal to the
// floor, and the mouth still eats the red balls.
TEST_F(DisplayShapeTest, TheMachineFollowsAResizeAndItsRunStillWorks) {
  for (const ResizeCase& c : {ResizeCase{1080, 1920, 1000, 1000}, ResizeCase{1280, 720, 1080, 1920}}) {
    SCOPED_TRACE(Named(c));
    LoadOnScreen(c, "Machine");
    const std::vector<tt::Ref<tt::GameObject>> resting = Drop("MachineBalls");
    RunSeconds(4);
    Resize(c.toW, c.toH);
    RunSeconds(3);
    const float half = HalfView();
    for (const auto& b : resting) {
      ASSERT_NE(b.Get(), nullptr) << "a ball of the play in progress is gone";
      EXPECT_LT(std::abs(Local(*b.Get()).y), half) << "a ball out of the view";
    }
    for (const char* name : {"RedBalls", "MachineBalls", "BlueBalls", "Wheel", "TeleporterA", "TeleporterB", "Killer"}) {
      const tt::GameObject* piece = Find(name);
      ASSERT_NE(piece, nullptr) << name;
      EXPECT_LT(std::abs(Local(*piece).y), half - 3.f) << name << " out of the view";
    }
    // Every rail within the view's height, and the wheel below the spawn areas.
    const tt::Transform& root = Screens().Screens[static_cast<size_t>(Screens().CurrentScreenID)]->GetTransform();
    for (size_t i = 0; i < root.ChildCount(); ++i) {
      const tt::GameObject& piece = root.Child(i).GetGameObject();
      if (piece.Name() != "Rail") continue;
      EXPECT_LT(std::abs(Local(piece).y), half - 3.f) << "a rail out of the view";
    }
    EXPECT_GT(Local(*Find("RedBalls")).y - Local(*Find("Wheel")).y, 12.f);
    EXPECT_LT(Local(*Find("Killer")).y, -half + 8.f) << "the mouth is not on the floor";

    const std::vector<tt::Ref<tt::GameObject>> blue = Drop("BlueBalls");
    ASSERT_FALSE(blue.empty());
    const tt::Ref<tt::GameObject> ball = blue.front();
    bool crossedOneWay = false, lifted = false, teleported = false;
    const float oneWayY = Local(*Find("OneWayWall")).y;
    tt::Vec3 last = Local(*ball.Get());
    for (int frame = 0; frame < 60 * 14 && ball.Get() != nullptr; ++frame) {
      RunFrames(1);
      const tt::Vec3 p = Local(*ball.Get());
      if (p.x > 24.f && last.y > oneWayY && p.y <= oneWayY) crossedOneWay = true;
      if (ball.Get()->Tag() == "Propel") lifted = true;
      if (std::abs(p.x - last.x) > 20.f) teleported = true;
      last = p;
      if (teleported && p.y < -half + 12.f) break;
    }
    EXPECT_TRUE(crossedOneWay);
    EXPECT_TRUE(lifted);
    EXPECT_TRUE(teleported);
    EXPECT_LT(last.y, -half + 12.f) << "the ball should rest at the bottom, at " << last.x << ", " << last.y;

    const std::vector<tt::Ref<tt::GameObject>> red = Drop("RedBalls");
    RunSeconds(16);
    for (const auto& r : red) EXPECT_EQ(r.Get(), nullptr) << "a red ball is still on the screen";
  }
}

// A wheel a finger has set spinning goes on spinning through a resize: it is hung on a new hinge at
// its new place, and must not come to a stop there.
TEST_F(DisplayShapeTest, TheMachinesWheelKeepsSpinningThroughAResize) {
  for (const ResizeCase& c : {ResizeCase{1080, 1920, 1000, 1000}, ResizeCase{1000, 1000, 1080, 2400}}) {
    SCOPED_TRACE(Named(c));
    LoadOnScreen(c, "Machine");
    tt::GameObject* wheel = Find("Wheel");
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(FingerDownOn(2, "Wheel"));
    RunSeconds(0.5);
    FingerUp(2);
    RunFrames(1);
    const tt::Rigidbody* body = wheel->GetComponent<tt::Rigidbody>();
    ASSERT_NE(body, nullptr);
    const float spin = std::abs(body->AngularVelocity().z);
    ASSERT_GT(spin, 1.f) << "the finger did not spin the wheel";
    const float placeBefore = Local(*wheel).y;
    Resize(c.toW, c.toH);
    RunFrames(2);
    body = wheel->GetComponent<tt::Rigidbody>();
    ASSERT_NE(body, nullptr);
    ASSERT_GT(std::abs(Local(*wheel).y - placeBefore), 5.f) << "the resize did not move the wheel";
    EXPECT_GT(std::abs(body->AngularVelocity().z), 0.8f * spin) << "the wheel stopped at its new place";
    // And it really turns there, on its hub.
    const float angle = wheel->GetTransform().Rotation().EulerAngles().z;
    RunSeconds(0.25);
    const float turned =
        std::abs(std::remainder(wheel->GetTransform().Rotation().EulerAngles().z - angle, 360.f));
    EXPECT_GT(turned, 5.f);
  }
}

// A ball the suction cup holds is still held when the window is resized, at the cup's new place,
// upright and upside down.
TEST_F(DisplayShapeTest, TheSuctionCupKeepsItsBallThroughAResize) {
  struct Case {
    int fromWidth, fromHeight, toWidth, toHeight;
    bool upsideDown;
  };
  for (const Case c : {Case{1080, 1920, 1000, 1000, false}, Case{1000, 1000, 1080, 2400, false},
                       Case{1080, 1920, 1280, 720, true}}) {
    SCOPED_TRACE(testing::Message() << c.fromWidth << "x" << c.fromHeight << " to " << c.toWidth << "x"
                                    << c.toHeight << (c.upsideDown ? " upside down" : ""));
    displayWidth = c.fromWidth;
    displayHeight = c.fromHeight;
    Load();
    RunSeconds(0.3);
    StopWelcomeDrops();  // only the ball it carries
    GoToScreenNamed("Machine");
    tt::GameObject* cup = Find("SuctionZone");
    ASSERT_NE(cup, nullptr);
    const std::vector<tt::Ref<tt::GameObject>> balls = Drop("RedBalls");
    ASSERT_FALSE(balls.empty());
    const tt::Ref<tt::GameObject> ball = balls.front();
    RunSeconds(2.6);  // a new ball may be grabbed only after a moment
    ASSERT_NE(ball.Get(), nullptr);
    // A finger carries it into the cup and lets go.
    FingerDown(3, ball.Get()->GetTransform().Position());
    RunFrames(2);
    const tt::Vec3 from = Local(*ball.Get());
    const tt::Vec3 cupAt = Local(*cup);
    CarryFinger(3, OnScreen(from.x, from.y), OnScreen(cupAt.x, cupAt.y), 20);
    RunFrames(5);
    FingerUp(3);
    RunSeconds(1.5);
    if (c.upsideDown) {
      UpsideDown();
      RunSeconds(1);
    }
    ASSERT_NE(ball.Get(), nullptr);
    ASSERT_LT(std::hypot(Local(*ball.Get()).x - cupAt.x, Local(*ball.Get()).y - cupAt.y), 2.f)
        << "the cup does not hold the ball before the resize";

    Resize(c.toWidth, c.toHeight);
    RunSeconds(2);
    ASSERT_NE(ball.Get(), nullptr);
    const tt::Vec3 cupNow = Local(*cup);
    ASSERT_GT(std::abs(cupNow.y - cupAt.y), 5.f) << "the resize did not move the cup";
    const tt::Vec3 held = Local(*ball.Get());
    EXPECT_NEAR(held.x, cupNow.x, 2.f);
    EXPECT_NEAR(held.y, cupNow.y, 2.f) << "the cup let go of its ball";
  }
}

// A resize teleports nothing: a ball that has just come out of a portal, and sits in it as the
// window changes, is not sent back through it (nor, left behind by the moved portal, sent at all).
TEST_F(DisplayShapeTest, AResizeSendsNoBallThroughAPortal) {
  for (const ResizeCase& c : {ResizeCase{1080, 1920, 1080, 1800}, ResizeCase{1080, 1920, 1000, 1000}}) {
    SCOPED_TRACE(Named(c));
    LoadOnScreen(c, "Machine");
    const std::vector<tt::Ref<tt::GameObject>> blue = Drop("BlueBalls");
    ASSERT_FALSE(blue.empty());
    const tt::Ref<tt::GameObject> ball = blue.front();
    const tt::GameObject* arrival = Find("TeleporterB");
    ASSERT_NE(arrival, nullptr);
    // Follow the ball down the run until it comes out of the second portal.
    bool arrived = false;
    tt::Vec3 last = Local(*ball.Get());
    for (int frame = 0; frame < 60 * 14 && ball.Get() != nullptr && !arrived; ++frame) {
      RunFrames(1);
      const tt::Vec3 p = Local(*ball.Get());
      arrived = std::abs(p.x - last.x) > 20.f;
      last = p;
    }
    ASSERT_TRUE(arrived) << "the ball never went through the portals";
    const tt::Vec3 gate = Local(*arrival);
    ASSERT_LT(std::hypot(last.x - gate.x, last.y - gate.y), 3.f) << "the ball is not in the second portal";

    Resize(c.toW, c.toH);
    for (int frame = 0; frame < 90 && ball.Get() != nullptr; ++frame) {
      const tt::Vec3 p = Local(*ball.Get());
      EXPECT_LT(std::abs(p.x - last.x), 10.f) << "the ball was sent through a portal by the resize";
      last = p;
      RunFrames(1);
    }
  }
}

// The garden shown in a window resized during play: its balls stay, the hedges the balls meet reach
// from the new floor to the new ceiling, and the toys still answer a finger: flowers and fruit are
// taken, the ball area streams balls.
TEST_F(DisplayShapeTest, TheGardenFollowsAResizeAndItsToysStillWork) {
  for (const ResizeCase& c : {ResizeCase{1080, 1920, 1000, 1000}, ResizeCase{1000, 1000, 1080, 2400}}) {
    SCOPED_TRACE(Named(c));
    LoadOnScreen(c, "Garden");
    const std::vector<tt::Ref<tt::GameObject>> resting = Drop("GardenBalls");
    RunSeconds(3);
    Resize(c.toW, c.toH);
    RunSeconds(7);  // the fruit the falling balls took has come back by now
    const float half = HalfView();
    for (const auto& b : resting) {
      ASSERT_NE(b.Get(), nullptr) << "a ball of the play in progress is gone";
      EXPECT_LT(std::abs(Local(*b.Get()).y), half) << "a ball out of the view";
    }
    const tt::Transform& root = Screens().Screens[static_cast<size_t>(Screens().CurrentScreenID)]->GetTransform();
    int hedges = 0;
    for (size_t i = 0; i < root.ChildCount(); ++i) {
      const tt::GameObject& piece = root.Child(i).GetGameObject();
      if (piece.Name() != "Hedge") continue;
      ++hedges;
      EXPECT_NEAR(piece.GetComponent<tt::BoxCollider>()->GetBounds().extents.y, half, 0.5f)
          << "the hedge the balls meet is not the one drawn";
    }
    EXPECT_EQ(hedges, 2);
    std::vector<tt::Ref<tt::GameObject>> pickups;
    for (const auto& p : CurrentScreen()._PickupManager->Pickups) pickups.push_back(p);
    for (const auto& o : Scene().Objects()) {
      if (o->Name() != "FruitPickups" || !o->ActiveInHierarchy()) continue;
      for (const auto& p : o->GetComponent<PickupManager>()->Pickups) pickups.push_back(p);
    }
    ASSERT_EQ(pickups.size(), 10u);
    // The flowers come back all at once when the last is taken: one a falling ball took stays away.
    std::erase_if(pickups, [](const tt::Ref<tt::GameObject>& p) { return !p.Get()->ActiveSelf(); });
    ASSERT_GE(pickups.size(), 8u);
    for (const auto& p : pickups) {
      EXPECT_LT(std::abs(Local(*p.Get()).y), half - 3.f) << p.Get()->Name() << " out of the view";
      const tt::Vec3 at = Pixels(p.Get()->GetTransform().Position());
      FingerDownPx(7, at.x, at.y);
      RunFrames(2);
      FingerUp(7);
      RunFrames(2);
    }
    RunSeconds(1);
    for (const auto& p : pickups) EXPECT_FALSE(p.Get()->ActiveSelf()) << "a touched " << p.Get()->Name() << " is not taken";
    EXPECT_FALSE(Drop("GardenBalls").empty());
  }
}

// The pinball table shown in a window resized while a finger holds a flipper up: the table stands
// in the new play area, the held flipper stays up at its new hinge, the ball in play stays, and the
// flippers still flip.
TEST_F(DisplayShapeTest, ThePinballTableFollowsAResizeWhileAFlipperIsHeld) {
  for (const ResizeCase& c : {ResizeCase{1080, 1920, 1000, 1000}, ResizeCase{1280, 720, 1080, 1920}}) {
    SCOPED_TRACE(Named(c));
    LoadOnScreen(c, "Pinball");
    RunSeconds(1.0);  // the start ball comes
    const std::vector<tt::Ref<tt::GameObject>> inPlay = Balls();
    ASSERT_EQ(inPlay.size(), 1u);
    const auto angle = [this](const char* inName) { return Find(inName)->GetComponent<tt::HingeJoint>()->Angle(); };
    const auto pressed = [this](const char* inName) { return Find(inName)->GetComponent<Flipper>()->IsPressed(); };
    // A finger in the lower left of the view holds the left flipper up.
    FingerDownPx(1, 0.5f * static_cast<float>(c.fromW) - 0.2f * ScreenManager::PlayAreaWidth(),
                 0.95f * static_cast<float>(c.fromH));
    RunSeconds(0.3);
    ASSERT_TRUE(pressed("LeftFlipper"));

    Resize(c.toW, c.toH);
    RunSeconds(0.4);
    const float half = HalfView();
    const float area = ScreenManager::PlayAreaWidth();
    const float left = (static_cast<float>(c.toW) - area) * 0.5f;
    EXPECT_TRUE(pressed("LeftFlipper")) << "the held flipper was let go";
    EXPECT_NEAR(angle("LeftFlipper"), 30.f, 3.f) << "the held flipper is not up";
    EXPECT_NEAR(angle("RightFlipper"), 30.f, 3.f) << "the right flipper is not down";
    for (const char* name : {"LeftFlipper", "RightFlipper"}) {
      const tt::GameObject* bat = Find(name);
      EXPECT_NEAR(Local(*bat).y, -half + 22.f, 4.f) << name << " is not at its hinge above the new floor";
      const tt::Vec3 p = Pixels(bat->GetTransform().Position());
      EXPECT_GT(p.y, 0.7f * static_cast<float>(c.toH)) << name;  // in the lowest part of the view
      EXPECT_LT(p.y, static_cast<float>(c.toH)) << name;
      EXPECT_GT(p.x, left) << name;
      EXPECT_LT(p.x, left + area) << name;
    }
    for (const auto& b : inPlay) {
      ASSERT_NE(b.Get(), nullptr) << "the ball in play is gone";
      EXPECT_LT(std::abs(Local(*b.Get()).y), half) << "the ball in play is out of the view";
    }

    // Let go, and the other flipper: each flips at its new place.
    FingerUp(1);
    RunSeconds(0.3);
    EXPECT_NEAR(angle("LeftFlipper"), -30.f, 3.f);
    FingerDownPx(2, 0.5f * static_cast<float>(c.toW) + 0.2f * area, 0.95f * static_cast<float>(c.toH));
    RunSeconds(0.3);
    EXPECT_TRUE(pressed("RightFlipper"));
    EXPECT_NEAR(angle("RightFlipper"), -30.f, 3.f);
    FingerUp(2);
    RunFrames(1);
  }
}

// The toys along the bottom of a screen (the first screen's bubble strip, the number screen's ball
// strip, the cannons of the bubble and the music screens, all through their sweep) stand wholly in
// sight, above the floor, and behind neither arrow button, on every display shape and after a
// resize to it: a finger on a toy must never change the screen instead.
TEST_F(DisplayShapeTest, TheToysAlongTheBottomStandInSightAndClearOfTheArrowButtons) {
  struct Case {
    int width, height;
    int fromWidth = 0, fromHeight = 0;  // resized from this size while the screen is shown
  };
  const Case cases[] = {{900, 1200},           {1200, 1200},          {1600, 1000},
                        {1080, 1440},          {1080, 1620},          {540, 960},
                        {1080, 1920},          {1080, 2400},          {900, 1200, 1080, 1920},
                        {1080, 2400, 900, 1200}, {1600, 1000, 1080, 2400}};
  // A cannon as drawn: its round body and its muzzle's glow, and the barrel between them.
  const auto drawn = [this](const tt::GameObject& inCannon) {
    const tt::Vec3 body = inCannon.GetTransform().Position();
    const tt::Vec3 muzzle = inCannon.GetComponent<BubbleCannon>()->_BarrellTip->GetTransform().Position();
    const float r = 4.5f, glow = 1.5f;
    const tt::Vec3 a = Pixels({std::min(body.x - r, muzzle.x - glow), std::min(body.y - r, muzzle.y - glow), 0.f});
    const tt::Vec3 b = Pixels({std::max(body.x + r, muzzle.x + glow), std::max(body.y + r, muzzle.y + glow), 0.f});
    return tt::PixelRect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  };
  for (const Case& c : cases) {
    for (const char* screen : {"Balls", "Bubbles", "Numbers", "Music"}) {
      SCOPED_TRACE(testing::Message() << screen << " at " << c.width << "x" << c.height << " from "
                                      << c.fromWidth << "x" << c.fromHeight);
      displayWidth = c.fromWidth > 0 ? c.fromWidth : c.width;
      displayHeight = c.fromHeight > 0 ? c.fromHeight : c.height;
      Load();
      RunSeconds(0.2);
      GoToScreenNamed(screen);
      if (c.fromWidth > 0) Resize(c.width, c.height);
      RunFrames(2);
      const float area = ScreenManager::PlayAreaWidth();
      const float left = (static_cast<float>(c.width) - area) * 0.5f;
      const float floor = BoxRect(*Find("FloorWall")).y;
      std::vector<std::pair<const char*, tt::PixelRect>> arrows;
      for (const char* name : {"LeftArrow", "RightArrow"}) {
        tt::PixelRect r{};
        if (WidgetRect(name, r)) arrows.emplace_back(name, r);
      }
      ASSERT_FALSE(arrows.empty());
      // Whether the toy stands clear; a check that fails says where and why.
      const auto expectClear = [&](const tt::PixelRect& inRect, std::string_view inName) {
        SCOPED_TRACE(testing::Message() << inName << " at " << inRect.x << ", " << inRect.y << " (" << inRect.w
                                        << " x " << inRect.h << ")");
        bool clear = true;
        const auto check = [&](bool inOk) { clear = clear && inOk; return inOk; };
        EXPECT_TRUE(check(inRect.x >= left)) << "beyond the left edge";
        EXPECT_TRUE(check(inRect.x + inRect.w <= left + area)) << "beyond the right edge";
        EXPECT_TRUE(check(inRect.y >= 0.f)) << "above the top edge";
        EXPECT_TRUE(check(inRect.y + inRect.h <= floor)) << "below the floor";
        for (const auto& [name, arrow] : arrows) EXPECT_TRUE(check(!Overlap(inRect, arrow))) << "behind the " << name;
        return clear;
      };
      const std::string_view name(screen);
      if (name == "Balls" || name == "Numbers") {
        const tt::GameObject* strip = Find(name == "Balls" ? "FlipZone" : "RandomBalls");
        ASSERT_NE(strip, nullptr);
        expectClear(BoxRect(*strip), strip->Name());
      } else {
        // Out to both ends of the sweep.
        bool clear = true;
        for (int sample = 0; sample < 30 && clear; ++sample) {
          for (const auto& cannon : CurrentScreen()._Cannons) {
            clear = expectClear(drawn(cannon.Get()->GetGameObject()), "a cannon") && clear;
          }
          RunFrames(9);
        }
      }
      // The first screen's two big areas stay apart, so a finger is never on both at once.
      if (name == "Balls") {
        const tt::PixelRect strip = BoxRect(*Find("FlipZone"));
        const tt::PixelRect random = BoxRect(*Find("RandomBalls"));
        EXPECT_FALSE(Overlap(strip, random)) << "the bubble strip lies under the random-ball area";
        EXPECT_GT(random.h, 0.3f * static_cast<float>(c.height)) << "the random-ball area is too small";
      }
    }
  }
}

// On a tablet a child presses and holds a cannon: it fires, and the screen stays.
TEST_F(DisplayShapeTest, ACannonHeldOnATabletFiresAndTheScreenStays) {
  displayWidth = 900;
  displayHeight = 1200;
  const auto countActive = [this]<class Shot>() {
    int n = 0;
    for (const auto& o : Scene().Objects()) n += o->ActiveInHierarchy() && o->GetComponent<Shot>() != nullptr;
    return n;
  };
  for (const char* screen : {"Bubbles", "Music"}) {
    SCOPED_TRACE(screen);
    Load();
    RunSeconds(0.2);
    GoToScreenNamed(screen);
    const int id = Screens().CurrentScreenID;
    const bool music = std::string_view(screen) == "Music";
    const int before = music ? countActive.operator()<MusicNote>() : countActive.operator()<Ball>();
    ASSERT_TRUE(FingerDownOn(1, "BubbleCannon"));  // the first cannon: a ball, or a music note
    RunSeconds(0.5);
    const int after = music ? countActive.operator()<MusicNote>() : countActive.operator()<Ball>();
    FingerUp(1);
    RunSeconds(0.7);  // long enough for a pan to have started and ended
    EXPECT_GT(after, before) << "the cannon did not fire";
    EXPECT_EQ(Screens().CurrentScreenID, id) << "the finger changed the screen";
  }
}

// The splash logo shows on the first screen for as long as the child stays there: on every display
// shape it must leave all six colour strips in sight. On a phone it stands as it always did.
TEST_F(DisplayShapeTest, TheSplashLogoLeavesEveryColourStripInSight) {
  struct Case {
    int width, height;
    bool phoneLayout;  // tall enough for the logo's own place under the corner buttons
  };
  for (const Case c : {Case{540, 960, true}, Case{1080, 1920, true}, Case{1080, 2400, true}, Case{1536, 2048, false},
                       Case{1280, 720, false}, Case{1000, 1000, false}, Case{2560, 1080, false}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    displayWidth = c.width;
    displayHeight = c.height;
    Load();
    RunSeconds(1.5);  // the logo pops in half a second after the screen opens
    ExpectLogoClearOfStripsAndButtons();
    if (c.phoneLayout) {
      tt::PixelRect logo{};
      ASSERT_TRUE(WidgetRect("SplashLogo", logo));
      const float k = ScreenManager::PlayAreaWidth() / 1080.f;
      EXPECT_NEAR(logo.w, 780.f * k, 1.f);
      EXPECT_NEAR(logo.y, 190.f * k, 1.f);
    }
  }
  // A window resized while the logo shows, to a short view and back to a tall one.
  displayWidth = 1080;
  displayHeight = 1920;
  Load();
  RunSeconds(1.5);
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1000, 1000}, std::pair{1080, 1920}}) {
    SCOPED_TRACE(testing::Message() << "resized to " << w << "x" << h);
    Resize(w, h);
    ExpectLogoClearOfStripsAndButtons();
  }
}

}  // namespace
}  // namespace tiltopia::test
