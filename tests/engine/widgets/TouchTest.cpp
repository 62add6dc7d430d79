// Which widget a touch lands on, and which touches belong to widgets at all.
#include "engine/camera/Camera.h"
#include "engine/math/Quat.h"
#include "tests/engine/widgets/WidgetFixture.h"

namespace tt::test {
namespace {

using TouchTest = WidgetTest;

TEST_F(TouchTest, ShownButtonTakesTheTouchAndHiddenOnesDoNot) {
  struct Case {
    const char* how;
    void (*hide)(Button&);
  };
  const Case cases[] = {
      {"object inactive", [](Button& b) { b.GetGameObject().SetActive(false); }},
      {"parent inactive", [](Button& b) { b.GetGameObject().Parent()->SetActive(false); }},
      {"component disabled", [](Button& b) { b.SetEnabled(false); }},
      {"destroyed this frame", [](Button& b) { b.GetScene().Destroy(&b.GetGameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    GameObject* parent = scene.CreateObject("parent");
    Button* b = Make<Button>("b", 100, 100, 200, 100, parent);
    EXPECT_EQ(widgets.HitTest(150, 150), b);
    c.hide(*b);
    EXPECT_EQ(widgets.HitTest(150, 150), nullptr);
    EXPECT_FALSE(Touch(1, PointerPhase::Began, 150, 150));
    scene.Destroy(parent);
    scene.FlushDestroyed();
  }
}

TEST_F(TouchTest, EdgesOfTheRectangle) {
  Make<Button>("b", 100, 100, 200, 100);
  EXPECT_NE(widgets.HitTest(100, 100), nullptr);  // top-left corner is inside
  EXPECT_NE(widgets.HitTest(299.5f, 199.5f), nullptr);
  EXPECT_EQ(widgets.HitTest(300, 150), nullptr);  // right and bottom edges are outside
  EXPECT_EQ(widgets.HitTest(150, 200), nullptr);
  EXPECT_EQ(widgets.HitTest(99, 150), nullptr);
}

// A round button takes touches on its round picture only; a touch in a corner of its square goes
// to what lies under it (a wider button under it here), on the overlay and in the world alike.
TEST_F(TouchTest, ARoundButtonTakesTouchesOnItsRoundPictureOnly) {
  Button* under = Make<Button>("under", 0, 0, 1000, 1000);
  Button* round = Make<Button>("round", 100, 100, 200, 100);  // an ellipse 200 x 100 about (200, 150)
  round->roundHitScale = 0.9f;
  struct Case {
    float x, y;
    bool onPicture;
  };
  for (const Case c : {Case{200, 150, true}, Case{289, 150, true}, Case{200, 106, true}, Case{260, 180, true},
                       Case{291, 150, false}, Case{200, 104, false}, Case{102, 102, false}, Case{290, 190, false},
                       Case{270, 185, false}}) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(widgets.HitTest(c.x, c.y), c.onPicture ? round : under);
  }
  round->roundHitScale = 0.f;  // a plain button takes its whole rectangle
  EXPECT_EQ(widgets.HitTest(102, 102), round);

  GameObject* cam = scene.CreateObject("camera");
  cam->GetTransform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->orthographicSize = 10.f;  // 0.01 world units per pixel at 1000 x 2000
  GameObject* go = scene.CreateObject("piece");
  go->GetTransform().SetPosition({0, -5, 5});  // around (500, 1500)
  Button* piece = go->AddComponent<Button>();
  piece->worldSpace = true;
  piece->size = {2.f, 2.f};  // 200 x 200 pixels
  piece->roundHitScale = 1.f;
  EXPECT_EQ(widgets.HitTest(500, 1500), piece);
  EXPECT_EQ(widgets.HitTest(595, 1500), piece);
  EXPECT_EQ(widgets.HitTest(590, 1590), nullptr);  // a corner of its square, off the circle
}

TEST_F(TouchTest, TopMostTakerWinsAndDecorationsDoNotBlock) {
  Panel* panel = Make<Panel>("panel", 0, 0, 1000, 1000);
  panel->takesInput = true;  // a modal panel keeps touches from the world
  Button* child = Make<Button>("child", 100, 100, 200, 200, &panel->GetGameObject());
  Make<Label>("caption", 100, 100, 200, 200, &child->GetGameObject());  // drawn on top, takes no input
  Button* low = Make<Button>("low", 500, 500, 200, 200);
  Button* high = Make<Button>("high", 550, 550, 200, 200);
  low->sortOrder = 1;  // drawn over "high" although created earlier

  EXPECT_EQ(widgets.HitTest(150, 150), child);  // the child over its parent, through the label
  EXPECT_EQ(widgets.HitTest(900, 50), panel);   // the parent elsewhere
  EXPECT_EQ(widgets.HitTest(600, 600), low);
  EXPECT_EQ(widgets.HitTest(720, 720), high);
  EXPECT_EQ(widgets.HitTest(900, 1500), nullptr);
}

TEST_F(TouchTest, WorldSpaceWidgetIsHitThroughTheCamera) {
  GameObject* cam = scene.CreateObject("camera");
  cam->GetTransform().SetPosition({100, 0, -10});
  cam->AddComponent<Camera>()->orthographicSize = 10.f;  // 0.01 world units per pixel at 1000 x 2000

  GameObject* go = scene.CreateObject("piece");
  go->GetTransform().SetPosition({101, 2, 5});
  Button* piece = go->AddComponent<Button>();
  piece->worldSpace = true;
  piece->size = {2.f, 1.f};  // 200 x 100 pixels around (600, 800)
  piece->spriteName = "flipper";

  const PixelRect r = piece->ComputedRect();
  EXPECT_NEAR(r.x, 500, 1e-3);
  EXPECT_NEAR(r.y, 750, 1e-3);
  EXPECT_NEAR(r.w, 200, 1e-3);
  EXPECT_NEAR(r.h, 100, 1e-3);
  EXPECT_EQ(widgets.HitTest(690, 800), piece);
  EXPECT_EQ(widgets.HitTest(710, 800), nullptr);
  EXPECT_EQ(widgets.HitTest(600, 860), nullptr);

  go->GetTransform().SetLocalRotation(Quat::Euler(0, 0, 90));  // now 100 wide, 200 high on screen
  EXPECT_EQ(widgets.HitTest(690, 800), nullptr);
  EXPECT_EQ(widgets.HitTest(600, 890), piece);
  canvas.calls.clear();
  widgets.DrawWorld(canvas);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_NEAR(std::fabs(canvas.calls[0].degrees), 90.f, 1e-3);

  go->GetTransform().SetLocalRotation(Quat::Identity());
  go->GetTransform().SetLocalScale({0.5f, 1, 1});  // the world scale shrinks it
  EXPECT_EQ(widgets.HitTest(660, 800), nullptr);
  EXPECT_EQ(widgets.HitTest(560, 800), piece);

  Button* overlay = Make<Button>("overlay", 500, 700, 200, 200);
  EXPECT_EQ(widgets.HitTest(560, 800), overlay);  // the overlay lies above the world
}

TEST_F(TouchTest, AWorldSpacePieceNeedsAMainCamera) {
  GameObject* go = scene.CreateObject("piece");
  Button* piece = go->AddComponent<Button>();
  piece->worldSpace = true;
  EXPECT_EQ(Camera::Main(), nullptr);
  EXPECT_EQ(widgets.HitTest(500, 1000), nullptr);
  canvas.calls.clear();
  widgets.DrawWorld(canvas);
  EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(TouchTest, ATouchThatBeganElsewhereNeverBecomesAWidgets) {
  Button* b = Make<Button>("b", 100, 100, 200, 100);
  int clicks = 0;
  b->onClick.Add([&] { ++clicks; });

  EXPECT_FALSE(Touch(3, PointerPhase::Began, 800, 800));
  EXPECT_FALSE(Touch(3, PointerPhase::Moved, 150, 150));  // slides onto the button
  EXPECT_FALSE(b->IsPressed());
  EXPECT_FALSE(Touch(3, PointerPhase::Ended, 150, 150));
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(widgets.OwnsTouch(3));
}

TEST_F(TouchTest, ATouchThatBeganOnAWidgetStaysItsWhereverItGoes) {
  Button* b = Make<Button>("b", 100, 100, 200, 100);
  EXPECT_TRUE(Touch(1, PointerPhase::Began, 150, 150));
  EXPECT_FALSE(Touch(2, PointerPhase::Began, 800, 800));  // another finger, elsewhere
  EXPECT_TRUE(Touch(1, PointerPhase::Moved, 800, 1500));
  EXPECT_TRUE(Touch(1, PointerPhase::Stationary, 800, 1500));
  EXPECT_FALSE(Touch(2, PointerPhase::Moved, 150, 150));
  EXPECT_TRUE(widgets.OwnsTouch(1));

  b->GetGameObject().SetActive(false);  // hidden mid-touch: the touch still stays out of the world
  EXPECT_TRUE(Touch(1, PointerPhase::Moved, 150, 150));
  EXPECT_TRUE(Touch(1, PointerPhase::Ended, 150, 150));
  EXPECT_FALSE(widgets.OwnsTouch(1));
  EXPECT_FALSE(Touch(1, PointerPhase::Moved, 150, 150));  // over: the finger id is free again
}

TEST_F(TouchTest, ACancelledTouchIsReleasedAndABeganWithoutEndStartsOver) {
  Button* first = Make<Button>("first", 0, 0, 100, 100);
  Button* second = Make<Button>("second", 200, 0, 100, 100);
  int clicks = 0;
  first->onClick.Add([&] { ++clicks; });
  second->onClick.Add([&] { clicks += 10; });

  EXPECT_TRUE(Touch(1, PointerPhase::Began, 50, 50));
  EXPECT_TRUE(Touch(1, PointerPhase::Cancelled, 50, 50));
  EXPECT_FALSE(widgets.OwnsTouch(1));
  EXPECT_FALSE(first->IsPressed());

  EXPECT_TRUE(Touch(1, PointerPhase::Began, 50, 50));
  EXPECT_TRUE(Touch(1, PointerPhase::Began, 250, 50));  // the end of the first was lost
  EXPECT_FALSE(first->IsPressed());
  EXPECT_TRUE(Touch(1, PointerPhase::Ended, 250, 50));
  EXPECT_EQ(clicks, 10);
}

}  // namespace
}  // namespace tt::test
