// Layout in display pixels, panel alpha, drawing order, and what the system reports about widgets.
#include "engine/camera/Camera.h"
#include "tests/engine/widgets/WidgetFixture.h"

namespace tt::test {
namespace {

using LayoutTest = WidgetTest;

// Compares each side separately, so a failure names the one that is off. The tolerance of a
// thousandth of a pixel absorbs float rounding.
void ExpectRect(const PixelRect& inRect, float inX, float inY, float inW, float inH) {
  EXPECT_NEAR(inRect.x, inX, 1e-3);
  EXPECT_NEAR(inRect.y, inY, 1e-3);
  EXPECT_NEAR(inRect.w, inW, 1e-3);
  EXPECT_NEAR(inRect.h, inH, 1e-3);
}

TEST_F(LayoutTest, LayoutsFollowTheDisplaySize) {
  // A bottom-right corner button, a full-width bar at the top, and a child centred in the bar.
  Button* corner = scene.CreateObject("corner")->AddComponent<Button>();
  // The anchor picks a point in the parent and the pivot the point of the widget placed there,
  // moved by the offset. On a 1000 by 2000 display the left edge is 1000 - 20 - 100 = 880 and the
  // top is 2000 - 20 - 50 = 1930.
  corner->anchor = {1, 1};
  corner->pivot = {1, 1};
  corner->offset = {-20, -20};
  corner->size = {100, 50};
  Panel* bar = scene.CreateObject("bar")->AddComponent<Panel>();
  bar->anchor = {0, 0};
  bar->pivot = {0, 0};
  bar->size = {0, 120};
  // The fraction of the parent's size is added to the fixed size: the width is 0 + 1 * 1000, while
  // the height stays 120 on any display.
  bar->sizeFraction = {1, 0};
  Label* title = scene.CreateObject("title", &bar->GetGameObject())->AddComponent<Label>();
  title->size = {200, 60};  // default anchor and pivot: centred in the parent

  struct Case {
    int w, h;
    PixelRect corner, bar, title;
  };
  const Case cases[] = {
      {1000, 2000, {880, 1930, 100, 50}, {0, 0, 1000, 120}, {400, 30, 200, 60}},
      {600, 800, {480, 730, 100, 50}, {0, 0, 600, 120}, {200, 30, 200, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    // Nothing asks for a new layout after the size changes, so the rectangles and the hit test
    // must follow the display by themselves. The title moves too, as its parent's width changes:
    // 1000 / 2 - 100 = 400, then 600 / 2 - 100 = 200.
    Display::SetSize(c.w, c.h);
    ExpectRect(corner->ComputedRect(), c.corner.x, c.corner.y, c.corner.w, c.corner.h);
    ExpectRect(bar->ComputedRect(), c.bar.x, c.bar.y, c.bar.w, c.bar.h);
    ExpectRect(title->ComputedRect(), c.title.x, c.title.y, c.title.w, c.title.h);
    EXPECT_EQ(widgets.HitTest(c.corner.x + 1, c.corner.y + 1), corner);
  }
}

TEST_F(LayoutTest, ScaleShrinksAWidgetAndItsContentAboutItsPivot) {
  Panel* popup = scene.CreateObject("popup")->AddComponent<Panel>();
  popup->size = {400, 200};  // centred on the display: (300, 900) to (700, 1100)
  Label* text = scene.CreateObject("text", &popup->GetGameObject())->AddComponent<Label>();
  text->anchor = {0, 0};
  text->pivot = {0, 0};
  text->size = {100, 40};
  text->textHeight = 30;
  text->text = "hello";
  GameObject* holder = scene.CreateObject("holder", &popup->GetGameObject());  // a plain object between
  Button* ok = holder->AddComponent<Button>();
  ok->size = {100, 100};

  // The popup shrinks about its centre (500, 1000), from 400 by 200 to 200 by 100, so its corner
  // moves to (400, 950). The text is anchored to that corner and goes with it.
  popup->GetGameObject().GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(popup->ComputedRect(), 400, 950, 200, 100);
  ExpectRect(text->ComputedRect(), 400, 950, 50, 20);  // the content shrinks towards the pivot too
  // The button sits on the holder itself, so its scale and the popup's multiply: 100 * 0.5 * 0.5 =
  // 25. Centred on (500, 1000), its corner is at 487.5 and 987.5.
  holder->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(ok->ComputedRect(), 487.5f, 987.5f, 25, 25);
  Drawn();
  const DrawCall* drawn = canvas.Find("hello");
  ASSERT_NE(drawn, nullptr);
  // Letters scale with their box: 30 * 0.5 = 15.
  EXPECT_FLOAT_EQ(drawn->textHeight, 15.f);
}

TEST_F(LayoutTest, PanelAlphaMultipliesEverythingBelowIt) {
  Panel* outer = Make<Panel>("outer", 0, 0, 1000, 1000);
  outer->alpha = 0.5f;
  outer->backgroundSprite = "outerBg";
  outer->backgroundColor = {1, 1, 1, 0.8f};
  Panel* inner = Make<Panel>("inner", 0, 0, 500, 500, &outer->GetGameObject());
  inner->alpha = 0.5f;
  GameObject* plain = scene.CreateObject("plain", &inner->GetGameObject());  // not a widget itself
  // The plain object has no alpha of its own but must not break the chain, so the sprite is still
  // faded by both panels above it.
  SpriteWidget* deep = MakeSprite("deep", 0, 0, 10, 10, plain);
  deep->color = {1, 0, 0, 0.8f};
  Label* shallow = Make<Label>("shallow", 0, 0, 10, 10, &outer->GetGameObject());
  shallow->text = "hi";
  shallow->color = {0, 0, 1, 1};
  MakeSprite("outside", 600, 600, 10, 10);

  Drawn();
  struct Case {
    const char* what;
    float alpha;
  };
  // A widget's own alpha is multiplied by that of each panel around it, and a panel's background
  // by the panel's own: 0.8 * 0.5 = 0.4 for the outer background and 0.8 * 0.5 * 0.5 = 0.2 for the
  // deep sprite. The sprite outside the panels keeps 1.
  const Case cases[] = {{"outerBg", 0.4f}, {"deep", 0.2f}, {"hi", 0.5f}, {"outside", 1.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DrawCall* call = canvas.Find(c.what);
    ASSERT_NE(call, nullptr);
    EXPECT_FLOAT_EQ(call->color.a, c.alpha);
  }
  EXPECT_FLOAT_EQ(canvas.Find("deep")->color.r, 1.f);  // only alpha is multiplied

  outer->SetAlpha(0.f);
  EXPECT_EQ(Drawn(), "outside");  // fully faded content is not drawn at all
}

TEST_F(LayoutTest, DrawingOrderIsHierarchyThenSortOrder) {
  SpriteWidget* back = MakeSprite("back", 0, 0, 10, 10);
  MakeSprite("child1", 0, 0, 10, 10, &back->GetGameObject());
  MakeSprite("child2", 0, 0, 10, 10, &back->GetGameObject());
  SpriteWidget* front = MakeSprite("front", 0, 0, 10, 10);
  // With equal sort orders a parent comes before its children and siblings keep their order in the
  // hierarchy.
  EXPECT_EQ(Drawn(), "back child1 child2 front");

  back->sortOrder = 1;  // the whole subtree moves above its sibling root
  EXPECT_EQ(Drawn(), "front back child1 child2");

  // The first child is child1. Sort order is compared among siblings, so 5 moves it behind child2
  // but not out of its parent's subtree.
  back->GetGameObject().GetTransform().Child(0).GetGameObject().GetComponent<SpriteWidget>()->sortOrder = 5;
  EXPECT_EQ(Drawn(), "front back child2 child1");  // parents stay under their children

  // The new child is last in the hierarchy with sort order 0, so it ties with child2, follows it,
  // and stays ahead of child1 with its 5. The parent's own order of 1 does not put it after
  // children with 0.
  front->GetGameObject().GetTransform().SetParent(&back->GetGameObject().GetTransform());
  EXPECT_EQ(Drawn(), "back child2 front child1");  // re-parenting is followed at once
}

TEST_F(LayoutTest, WorldSpaceWidgetsDrawBackToFront) {
  GameObject* cam = scene.CreateObject("camera");
  // The camera stands at z = -50, so a larger z is farther away: the pieces at -5, 0 and 10 are
  // 45, 50 and 60 units from it.
  cam->GetTransform().SetPosition({0, 0, -50});
  cam->AddComponent<Camera>();
  auto piece = [&](const char* inName, float inZ) {
    GameObject* go = scene.CreateObject(inName);
    go->GetTransform().SetPosition({0, 0, inZ});
    SpriteWidget* s = go->AddComponent<SpriteWidget>();
    s->spriteName = inName;
    s->worldSpace = true;
    s->size = {1, 1};
    return s;
  };
  piece("near", -5);
  piece("far", 10);
  piece("middle", 0);
  MakeSprite("overlay", 0, 0, 10, 10);
  // The canvas adds to its list of calls, so it is emptied before each pass to keep the passes
  // apart.
  canvas.calls.clear();
  widgets.DrawWorld(canvas);
  EXPECT_EQ(canvas.Order(), "far middle near");
  canvas.calls.clear();
  // The limits are world z, not distance from the camera: -1 to 20 keeps the pieces at 0 and 10
  // and leaves out the one at -5.
  widgets.DrawWorld(canvas, -1, 20);  // one depth slice, for drawing between world layers
  EXPECT_EQ(canvas.Order(), "far middle");
  // The two passes do not overlap: world pieces are missing here, just as the overlay sprite was
  // missing from the world passes above.
  EXPECT_EQ(Drawn(), "overlay");
}

TEST_F(LayoutTest, ReportsShownOverlayWidgetsInDrawingOrder) {
  Slider* volume = Make<Slider>("Volume", 10, 20, 300, 40);
  volume->SetValueWithoutNotify(0.7f);
  CheckBox* lock = Make<CheckBox>("Lock", 10, 80, 40, 40);
  lock->SetIsOnWithoutNotify(true);
  // The inactive button is left out of the report and cannot be found by name, although its object
  // still exists.
  Make<Button>("Hidden", 0, 0, 10, 10)->GetGameObject().SetActive(false);
  Make<Label>("Lock", 0, 0, 10, 10);  // a second widget of the same name, drawn later

  std::string seen;
  widgets.ForEachActive([&](const WidgetInfo& inInfo) {
    seen += std::string(inInfo.name) + ":" + std::string(inInfo.kind);
    // The number is first rounded to six decimals, so 0.7f becomes 0.700000 and the first three
    // characters are 0.7.
    if (inInfo.hasValue) seen += "=" + std::to_string(inInfo.value).substr(0, 3);
    if (inInfo.hasChecked) seen += inInfo.checked ? "=on" : "=off";
    seen += "@" + std::to_string(static_cast<int>(inInfo.rect.x)) + "," + std::to_string(static_cast<int>(inInfo.rect.y));
    seen += " ";
  });
  EXPECT_EQ(seen, "Volume:slider=0.7@10,20 Lock:checkbox=on@10,80 Lock:label@0,0 ");
  // Two shown widgets share this name, and the lookup returns the one drawn first.
  EXPECT_EQ(widgets.FindActive("Lock"), lock);
  EXPECT_EQ(widgets.FindActive("Hidden"), nullptr);
  EXPECT_EQ(widgets.FindActive("Nobody"), nullptr);
}

// This test builds its own scene and system instead of using the fixture, because the widgets have
// to exist before the system does.
TEST(WidgetRegistration, WidgetsShownBeforeTheSystemExistsArePickedUpWhenTheSceneIsHandedOver) {
  Scene scene("early");
  Button* early = scene.CreateObject("early")->AddComponent<Button>();
  SpriteWidget* hidden = scene.CreateObject("hidden")->AddComponent<SpriteWidget>();
  hidden->GetGameObject().SetActive(false);
  WidgetSystem widgets;
  EXPECT_EQ(widgets.RegisteredCount(), 0u);
  // The handover registers the widgets that are active at that moment, so the hidden one is not
  // counted yet.
  widgets.SceneLoaded(scene);
  EXPECT_EQ(widgets.RegisteredCount(), 1u);
  EXPECT_EQ(widgets.FindActive("early"), early);
  // Once the scene has been handed over, activating a widget registers it without another
  // SceneLoaded call.
  hidden->GetGameObject().SetActive(true);
  EXPECT_EQ(widgets.RegisteredCount(), 2u);

  widgets.SceneUnloading(scene);  // the scene is going: nothing of it is kept
  // Both widgets are dropped although their objects are still alive, so the system holds no
  // pointer into a scene that is about to go.
  EXPECT_EQ(widgets.RegisteredCount(), 0u);
  EXPECT_EQ(widgets.FindActive("early"), nullptr);
}

}  // namespace
}  // namespace tt::test
