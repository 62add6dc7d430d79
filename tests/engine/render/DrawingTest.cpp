// What the camera sees ends up at the right pixels: depth order, colours, alpha, shapes, sprites,
// lights, the overlay, and screenshots at any display size.
#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Light.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/SpriteFrames.h"
#include "tests/engine/render/RenderFixture.h"

namespace tt::test {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

class DrawingTest : public RenderFixture {
 protected:
  /// A far red box behind a near blue one (created first, so creation order alone would get it
  /// wrong), and a half-transparent green sprite in front of the red box.
  void BuildKnownScene() {
    // A smaller z is nearer the camera. The blue box spans x from 0.5 to 2.5 and the glass from
    // -2.5 to -0.5, both within the red box's -3 to 3, so each can be sampled over red without
    // touching the other.
    MakeBox("near", {1.5f, 0, 1}, {2, 2, 1}, kBlue);
    MakeBox("far", {0, 0, 5}, {6, 6, 1}, kRed);
    MakeSprite("glass", "White", {-1.5f, 0, 0}, {2, 2, 1}, Color{0, 1, 0, 0.5f});
  }
};

struct DisplayCase {
  int width;
  int height;
};

class KnownSceneTest : public DrawingTest, public ::testing::WithParamInterface<DisplayCase> {};

// Goes the whole way a screenshot goes: the scene is rendered, written as a PNG, decoded by
// stb_image and only then sampled, so a swapped channel or a flipped row in the saved file fails
// here too.
TEST_P(KnownSceneTest, ScreenshotShowsDepthOrderColourAndBlending) {
  UseDisplay(GetParam().width, GetParam().height);
  BuildKnownScene();
  render->Render(scene);

  // The width in the name keeps the two display sizes from writing to the same file when they run
  // at the same time.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tt_render_" + std::to_string(GetParam().width) + ".png");
  ASSERT_TRUE(render->Screenshot(path.string()));
  int w = 0, h = 0, channels = 0;
  // The last argument asks stb_image for four channels whatever the file holds, which the copy of
  // w * h * 4 bytes below relies on.
  unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(w, GetParam().width);
  ASSERT_EQ(h, GetParam().height);
  Image shot(w, h);
  // Treats the image as tightly packed RGBA bytes beginning at the first pixel's red, the same
  // layout stb_image returns.
  std::copy(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4, &shot.Data()->r);
  stbi_image_free(data);
  std::filesystem::remove(path);

  // The points follow from the scene: the blue box ends at y = 1 and the red one at y = 3, so 2.5
  // is red alone and 4.5 is past both, yet still inside the camera's half-height of 5.
  EXPECT_TRUE(Near(At(shot, 1.5f, 0), kBlue)) << "the nearer box hides the farther one";
  EXPECT_TRUE(Near(At(shot, 0, 2.5f), kRed));
  EXPECT_TRUE(Near(At(shot, -1.5f, 0), 128, 128, 0)) << "half green over red";
  EXPECT_TRUE(Near(At(shot, 0, 4.5f), kBackground));
}

INSTANTIATE_TEST_SUITE_P(Sizes, KnownSceneTest, ::testing::Values(DisplayCase{400, 600}, DisplayCase{1080, 1920}),
                         [](const auto& inInfo) {
                           // GoogleTest takes only letters, digits and underscores in a
                           // parameter's name, hence an "x" between the numbers.
                           return std::to_string(inInfo.param.width) + "x" + std::to_string(inInfo.param.height);
                         });

// In the left pair the box with the higher order is created first, so going by creation alone
// would put blue on top. The right pair leaves the order at its default, and creation decides.
TEST_F(DrawingTest, EqualDepthsDrawBySortingOrderThenCreation) {
  GameObject* high = MakeBox("high", {-1, 0, 2}, {1.5f, 1.5f, 1}, kRed);
  high->GetComponent<MeshRenderer>()->sortingOrder = 1;
  MakeBox("low", {-1, 0, 2}, {1.5f, 1.5f, 1}, kBlue);
  MakeBox("first", {1, 0, 2}, {1.5f, 1.5f, 1}, kRed);
  MakeBox("second", {1, 0, 2}, {1.5f, 1.5f, 1}, kGreen);
  const Image frame = Frame();
  EXPECT_TRUE(Near(At(frame, -1, 0), kRed)) << "higher sorting order on top";
  EXPECT_TRUE(Near(At(frame, 1, 0), kGreen)) << "later creation on top";
}

TEST_F(DrawingTest, OnlyActiveEnabledRenderersDraw) {
  GameObject* hidden = MakeBox("hidden", {-2, 0, 0}, {1, 1, 1}, kRed);
  hidden->SetActive(false);
  GameObject* disabled = MakeBox("disabled", {2, 0, 0}, {1, 1, 1}, kRed);
  disabled->GetComponent<MeshRenderer>()->SetEnabled(false);
  GameObject* parent = scene.CreateObject("parent");
  // The child stays active itself; only its parent is switched off, which must hide it as well.
  GameObject* child = MakeBox("child", {0, 2, 0}, {1, 1, 1}, kRed);
  child->GetTransform().SetParent(&parent->GetTransform());
  parent->SetActive(false);
  const Image frame = Frame();
  EXPECT_TRUE(Near(At(frame, -2, 0), kBackground));
  EXPECT_TRUE(Near(At(frame, 2, 0), kBackground));
  EXPECT_TRUE(Near(At(frame, 0, 2), kBackground));
  // The pixels alone would also pass if the boxes were drawn and then covered; the count shows
  // that they were never drawn.
  EXPECT_EQ(render->LastDrawCount(), 0u);
}

TEST_F(DrawingTest, MeshesFollowScaleRotationAndShape) {
  // A long thin box turned a quarter turn stands upright.
  GameObject* bar = MakeBox("bar", {-2, 0, 0}, {4, 0.6f, 1}, kRed);
  bar->GetTransform().SetEulerAngles({0, 0, 90});
  // A sphere is a disc: its centre is coloured, the corners of its square are not.
  MakeBox("ball", {2, 0, 0}, {2, 2, 2}, kBlue, MeshKind::Sphere);
  const Image frame = Frame();
  // Upright, the bar spans x from -2.3 to -1.7 and y from -2 to 2, so (-2, 1.6) is on it. Lying
  // down it would have reached from x = -4 to 0 and covered (-0.4, 0) instead.
  EXPECT_TRUE(Near(At(frame, -2, 1.6f), kRed));
  EXPECT_TRUE(Near(At(frame, -0.4f, 0), kBackground));
  // Bounds instead of an exact colour leave room for shading on the ball. The corner point below
  // is 0.85 from the centre both ways, about 1.2 in all: outside the radius of 1 but inside the
  // square around it.
  const Rgba8 middle = At(frame, 2.2f, -0.2f);
  EXPECT_GT(middle.b, 150);
  EXPECT_LT(middle.r, 60);
  EXPECT_TRUE(Near(At(frame, 2.85f, 0.85f), kBackground));
}

TEST_F(DrawingTest, MaterialsAreSharedUntilARendererTakesItsOwn) {
  auto walls = Material::Shared("Walls");
  walls->SetColor(kRed);
  GameObject* a = MakeBox("a", {-1.5f, 0, 0}, {1, 1, 1}, kRed);
  GameObject* b = MakeBox("b", {1.5f, 0, 0}, {1, 1, 1}, kRed);
  auto* ma = a->GetComponent<MeshRenderer>();
  auto* mb = b->GetComponent<MeshRenderer>();
  ma->SetSharedMaterial(walls);
  mb->SetSharedMaterial(walls);
  // Looking the name up again must give the very material both boxes hold, or neither would turn
  // green.
  Material::Shared("Walls")->SetColor(kGreen);  // repaints both
  // Asking for the renderer's own material parts it from the shared one, so the order matters: b
  // has taken the green by now, and painting it blue must leave the shared material and a as they
  // are.
  mb->GetMaterial().SetColor(kBlue);            // b alone
  EXPECT_EQ(walls->GetColor("_Color"), kGreen);
  EXPECT_TRUE(mb->GetMaterial().HasColor("_Color"));
  EXPECT_FALSE(walls->HasColor("_EmissionColor"));
  const Image frame = Frame();
  EXPECT_TRUE(Near(At(frame, -1.5f, 0), kGreen));
  EXPECT_TRUE(Near(At(frame, 1.5f, 0), kBlue));
}

TEST_F(DrawingTest, EmissionBrightensAMaterial) {
  GameObject* box = MakeBox("box", {0, 0, 0}, {2, 2, 1}, Color{0.4f, 0, 0, 1});
  box->GetComponent<MeshRenderer>()->GetMaterial().SetColor("_EmissionColor", Color{0.4f, 0.2f, 0, 1});
  // Emission is added to the colour channel by channel: red 0.4 + 0.4 = 0.8 gives 204, green 0 +
  // 0.2 gives 51.
  EXPECT_TRUE(Near(At(Frame(), 0, 0), 204, 51, 0));
}

TEST_F(DrawingTest, SpritesSwitchFramesFlipAndKeepTheirAspect) {
  SpriteRenderer* eyes = MakeSprite("eyes", "Red", {-2, 0, 0}, {1.5f, 1.5f, 1});
  const SpriteFrames blink{{"Red", "Blue", "White"}};
  EXPECT_TRUE(Near(At(Frame(), -2, 0), kRed));
  ASSERT_TRUE(blink.Show(*eyes, 1));
  EXPECT_TRUE(Near(At(Frame(), -2, 0), kBlue));
  ASSERT_TRUE(blink.Show(*eyes, "White"));
  EXPECT_TRUE(Near(At(Frame(), -2, 0), Color::White()));
  // Index 3 is one past the last of three frames. A frame that cannot be shown is refused with
  // false and leaves the sprite on the one it had, which the check of the name confirms.
  EXPECT_FALSE(blink.Show(*eyes, 3));
  EXPECT_FALSE(blink.Show(*eyes, "Missing"));
  EXPECT_EQ(eyes->Sprite(), "White");

  SpriteRenderer* split = MakeSprite("split", "Split", {2, 2, 0}, {2, 2, 1});
  Image frame = Frame();
  EXPECT_TRUE(Near(At(frame, 1.5f, 2), kRed));
  EXPECT_TRUE(Near(At(frame, 2.5f, 2), kBlue));
  // The flip mirrors the picture about its own centre at x = 2, so the same two points trade
  // colours and the sprite does not move.
  split->flipX = true;
  frame = Frame();
  EXPECT_TRUE(Near(At(frame, 1.5f, 2), kBlue));
  EXPECT_TRUE(Near(At(frame, 2.5f, 2), kRed));

  MakeSprite("wide", "Wide", {1, -3, 0}, {1, 1, 1}, kGreen);
  frame = Frame();
  // The scale of 1 sets the height, and the picture's aspect makes the width 2: x from 0 to 2, y
  // from -3.5 to -2.5. Squeezed into a square it would end at x = 1.5 and miss this point.
  EXPECT_TRUE(Near(At(frame, 1.9f, -3), kGreen)) << "twice as wide as tall";
  EXPECT_TRUE(Near(At(frame, 1, -3.6f), kBackground));
}

// A flat picture turned about its own x or y axis is seen from the side: it narrows with the cosine
// of the turn and shows its back (mirrored) past 90 degrees, whichever renderer draws it.
// A picture of something round (or a sphere mesh) faces the camera instead, and keeps only the turn
// about the screen's axis.
enum class TurnedKind { Sprite, QuadMesh, SphereMesh, FacingSprite };
// The expected sizes are the cosine of the turn without its sign: 60 and 120 degrees both give
// 0.5, and only the mirroring tells them apart.
struct TurnCase {
  const char* name;
  TurnedKind kind;
  Vec3 euler;
  float width;   // drawn width over the unturned width (0: edge on, nothing drawn)
  float height;  // the same for the height
  bool mirrored;
};

class TurnedPictureTest : public DrawingTest, public ::testing::WithParamInterface<TurnCase> {};

// Draws the two-coloured picture 4 units wide and high, then measures it by counting the pixels
// that differ from the background along one row and one column through it. Comparing counts with
// the unturned size tests the narrowing, and the colour at the left edge tests which side is seen.
TEST_P(TurnedPictureTest, IsForeshortenedAndMirroredPastAQuarterTurn) {
  const TurnCase& c = GetParam();
  GameObject* go = nullptr;
  if (c.kind == TurnedKind::QuadMesh || c.kind == TurnedKind::SphereMesh) {
    go = MakeBox("turned", {0, 0, 0}, {4, 4, 1}, Color::White(),
                 c.kind == TurnedKind::QuadMesh ? MeshKind::Quad : MeshKind::Sphere);
    // The mesh gets the same red and blue picture as the sprites, so one set of expectations
    // serves both renderers.
    go->GetComponent<MeshRenderer>()->GetMaterial().SetMainTexture("Split");
  } else {
    SpriteRenderer* sprite = MakeSprite("turned", "Split", {0, 0, 0}, {4, 4, 1});
    sprite->facesCamera = c.kind == TurnedKind::FacingSprite;
    go = &sprite->GetGameObject();
  }
  go->GetTransform().SetRotation(Quat::Euler(c.euler));
  const Image frame = Frame();
  const Vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
  const int cx = static_cast<int>(centre.x);
  const int cy = static_cast<int>(centre.y);
  // The unturned size in pixels: 4 of the 10 units the camera shows in height, so 240 on a display
  // 600 high.
  const float full = 4.f * static_cast<float>(Display::Height()) / 10.f;
  auto painted = [](const Rgba8& p) { return !Near(p, kBackground, 8); };
  int wide = 0;
  int firstX = -1;
  for (int x = 0; x < frame.Width(); ++x) {
    if (!painted(frame.At(x, cy))) continue;
    ++wide;
    if (firstX < 0) firstX = x;
  }
  // Measured a little to the left of the centre, where the red and blue halves meet.
  const int column = cx - static_cast<int>(full * c.width * 0.25f);
  // The column lies halfway between the centre and the left edge, and moves in as the picture
  // narrows: 60 pixels from the centre at a full 240, 30 at half width. A fixed distance could
  // fall off a narrowed picture.
  int tall = 0;
  for (int y = 0; y < frame.Height(); ++y) tall += painted(frame.At(column, y)) ? 1 : 0;
  EXPECT_NEAR(wide, full * c.width, 3.f);
  // Edge on there is no picture to measure: its height means nothing and firstX may still be -1,
  // so the checks that depend on them are left out.
  if (c.width == 0.f) return;
  EXPECT_NEAR(tall, full * c.height, 3.f);
  // Five pixels in from the edge, clear of any blending with the background there.
  const Rgba8 left = frame.At(firstX + 5, cy);
  EXPECT_TRUE(c.mirrored ? Near(left, kBlue) : Near(left, kRed)) << "the left edge shows the picture's "
                                                                  << (c.mirrored ? "right" : "left") << " half";
}

// A turn about x past 90 degrees flips top and bottom but not left and right, so X120 is not
// marked mirrored although the back is seen. The sphere mesh and the facing sprites expect full
// size at every angle given here.
INSTANTIATE_TEST_SUITE_P(
    Turns, TurnedPictureTest,
    ::testing::Values(TurnCase{"Upright", TurnedKind::Sprite, {0, 0, 0}, 1.f, 1.f, false},
                      TurnCase{"Y60", TurnedKind::Sprite, {0, 60, 0}, 0.5f, 1.f, false},
                      TurnCase{"Y90EdgeOn", TurnedKind::Sprite, {0, 90, 0}, 0.f, 0.f, false},
                      TurnCase{"Y120", TurnedKind::Sprite, {0, 120, 0}, 0.5f, 1.f, true},
                      TurnCase{"Y180", TurnedKind::Sprite, {0, 180, 0}, 1.f, 1.f, true},
                      TurnCase{"X60", TurnedKind::Sprite, {60, 0, 0}, 1.f, 0.5f, false},
                      TurnCase{"X120", TurnedKind::Sprite, {120, 0, 0}, 1.f, 0.5f, false},
                      TurnCase{"QuadMeshY120", TurnedKind::QuadMesh, {0, 120, 0}, 0.5f, 1.f, true},
                      TurnCase{"QuadMeshX60", TurnedKind::QuadMesh, {60, 0, 0}, 1.f, 0.5f, false},
                      TurnCase{"SphereMeshY120", TurnedKind::SphereMesh, {0, 120, 0}, 1.f, 1.f, false},
                      TurnCase{"FacingY120", TurnedKind::FacingSprite, {0, 120, 0}, 1.f, 1.f, false},
                      TurnCase{"FacingX70", TurnedKind::FacingSprite, {70, 0, 0}, 1.f, 1.f, false}),
    [](const auto& inInfo) { return std::string(inInfo.param.name); });

TEST_F(DrawingTest, PicturesAreMadeOnceNotEveryFrame) {
  BuildKnownScene();
  // A name without a picture belongs to the check: a failed lookup must be settled once too, not
  // tried again in each frame.
  MakeSprite("unknown", "NoSuchPicture", {0, 3, 0}, {1, 1, 1});
  Log::SetQuiet(true);
  Frame();
  // Read after the first frame, which makes whatever the scene needs; the three frames that follow
  // must add nothing to it.
  const size_t uploads = render->Textures()->UploadCount();
  for (int i = 0; i < 3; ++i) Frame();
  Log::SetQuiet(false);
  EXPECT_GT(uploads, 0u);
  EXPECT_EQ(render->Textures()->UploadCount(), uploads);
}

TEST_F(DrawingTest, APictureTallerThanTheLargestSizeIsPaintedAtItsDrawnHeight) {
  UseDisplay(1080, 1920);  // the camera shows 10 units of height: 192 pixels a unit
  // Every size the source is asked for, in order. Comparing the whole list also catches a picture
  // painted twice for the same size.
  std::vector<int> asked;
  render->SetPictureSource([&asked](std::string_view, int inSize) {
    asked.push_back(inSize);
    Image image(inSize / 2, inSize);
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) image.At(x, y) = {255, 255, 255, 255};
    return image;
  });
  SpriteRenderer* backdrop = MakeSprite("backdrop", "Backdrop", {0, 0, 1}, {1, 10, 1});
  Frame();
  Frame();
  // 10 units at 192 pixels each are 1920. The second frame is there to show that the picture is
  // kept and not asked for again.
  EXPECT_EQ(asked, std::vector<int>{1920}) << "painted once, at the display's height";
  backdrop->GetTransform().SetLocalScale({1, 7.5f, 1});
  Frame();
  Frame();
  // 7.5 units at 192 pixels make 1440, a new height and so one new request.
  EXPECT_EQ(asked, (std::vector<int>{1920, 1440})) << "a new drawn height paints it again, once";
  backdrop->GetTransform().SetLocalScale({1, 2, 1});
  Frame();
  // 2 units at 192 pixels make 384. Only the latest request is looked at here.
  EXPECT_EQ(asked.back(), 384) << "below the largest size the usual sizes serve";
}

TEST_F(DrawingTest, ALargePictureMadeReadyOrLetGoIsDrawnAsPaintedNow) {
  // A display-sized picture can be made ready on a worker before it is first drawn, and let go
  // while it is not shown. The source here paints a different colour each time, so a picture (or a
  // tinted copy of it) kept past its release would show the colour it had before.
  UseDisplay(270, 1920);
  // The source may be called from a worker while the test reads the list, so both sides take this
  // lock.
  std::mutex mutex;
  std::vector<int> asked;
  const Rgba8 colours[] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {0, 255, 0, 255}};
  render->SetPictureSource([&](std::string_view, int inSize) {
    std::lock_guard lock(mutex);
    Image image(inSize / 4, inSize);
    // The number of earlier requests picks the colour: the first paint is red, the second blue,
    // the third green. The colour on screen therefore tells which paint is being shown.
    const Rgba8 c = colours[asked.size() % 3];
    asked.push_back(inSize);
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) image.At(x, y) = c;
    return image;
  });
  TextureCache& textures = *render->Textures();
  SpriteRenderer* backdrop = MakeSprite("backdrop", "Backdrop", {0, 0, 1}, {1, 10, 1}, Color{1, 1, 1, 1});
  // Hidden before any frame is drawn, so that the first request comes from Prepare and not from
  // drawing.
  backdrop->GetGameObject().SetActive(false);
  textures.Prepare("Backdrop", 1920.f);
  textures.Prepare("Backdrop", 1920.f);  // asked twice, made once
  EXPECT_TRUE(textures.HoldsLarge("Backdrop", 1920.f));
  textures.Prepare("Backdrop", 100.f);  // a size the buckets serve: nothing to prepare
  backdrop->GetGameObject().SetActive(true);
  EXPECT_TRUE(Near(At(Frame(), 0, 0), 255, 0, 0));
  EXPECT_TRUE(Near(At(Frame(), 0, 0), 255, 0, 0));
  {
    // The braces let go of the lock before the next frame. That frame calls the source, which
    // takes the same mutex, and std::mutex cannot be taken twice.
    std::lock_guard lock(mutex);
    EXPECT_EQ(asked, std::vector<int>{1920}) << "the frame took what was prepared";
  }

  // Let go while hidden, then shown again with a tint: painted anew, and the tint is of the new paint.
  backdrop->GetGameObject().SetActive(false);
  Frame();
  textures.ReleaseLarge("Backdrop");
  EXPECT_FALSE(textures.HoldsLarge("Backdrop", 1920.f));
  backdrop->color = Color{0.5f, 0.5f, 0.5f, 1};
  backdrop->GetGameObject().SetActive(true);
  // The second paint is blue, and half of 255 is 128. A kept copy of the first paint would show
  // red here, tinted or not.
  EXPECT_TRUE(Near(At(Frame(), 0, 0), 0, 0, 128));
  backdrop->GetGameObject().SetActive(false);
  Frame();
  textures.ReleaseLarge("Backdrop");
  backdrop->GetGameObject().SetActive(true);
  // The tint is the same as before, so a tinted copy found by its tint alone would still be blue;
  // green shows that it went with the picture it was made from.
  EXPECT_TRUE(Near(At(Frame(), 0, 0), 0, 128, 0));

  // A preparation at another height is dropped for the height drawn, and one let go never lands.
  textures.Prepare("Backdrop", 1500.f);
  // Released straight after it was asked for, whether or not the worker has finished; either way
  // it must not be held afterwards.
  textures.ReleaseLarge("Backdrop");
  EXPECT_FALSE(textures.HoldsLarge("Backdrop", 1500.f));
  textures.Prepare("Backdrop", 1500.f);
  Frame();
  // The sprite is still 10 units high, so the frame needs 1920 and the picture prepared at 1500
  // cannot serve it.
  EXPECT_TRUE(textures.HoldsLarge("Backdrop", 1920.f));
  std::lock_guard lock(mutex);
  // Only the last request is compared, which leaves open whether the abandoned ones at 1500 ever
  // reached the source.
  EXPECT_EQ(asked.back(), 1920);
}

TEST_F(DrawingTest, LightsModulateTheWorldButNotTheOverlay) {
  // The wall is white and fills the view, so a pixel of it reads the light directly.
  MakeBox("wall", {0, 0, 1}, {20, 20, 1}, Color::White());
  render->AddOverlay([](Canvas& inCanvas) { inCanvas.FillRect({0, 0, 20, 20}, Color::White()); });
  GameObject* sun = scene.CreateObject("sun");
  Light* day = sun->AddComponent<Light>(1.f);
  GameObject* lamp = scene.CreateObject("lamp");
  Light* night = lamp->AddComponent<Light>(0.5f);
  lamp->SetActive(false);

  struct Case {
    float dayIntensity;
    bool lampOn;
    int expected;
  };
  // Intensities add up and stop at full: 0.3 gives 77, 0.3 + 0.5 = 0.8 gives 204, and 1 + 0.5
  // stays at 255.
  for (const Case& c : {Case{1.f, false, 255}, Case{0.3f, false, 77}, Case{0.3f, true, 204}, Case{1.f, true, 255}}) {
    day->intensity = c.dayIntensity;
    lamp->SetActive(c.lampOn);
    const Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, 0, 0), c.expected, c.expected, c.expected))
        << "day " << c.dayIntensity << " lamp " << c.lampOn;
    EXPECT_TRUE(Near(frame.At(5, 5), 255, 255, 255)) << "the overlay is not dimmed";
  }
  // The lamp is still on from the last case. Its blue adds to one channel only: red and green get
  // 0.2, which is 51, and blue gets 0.2 + 0.5 = 0.7, about 178.
  night->color = Color{0, 0, 1, 1};
  day->intensity = 0.2f;
  EXPECT_TRUE(Near(At(Frame(), 0, 0), 51, 51, 178));
}

TEST_F(DrawingTest, OverlaysDrawInLayersAndCanBeRemoved) {
  // Added first but on the higher layer, so drawing in the order of adding would put blue over it
  // and fail.
  const int top = render->AddOverlay([](Canvas& c) { c.FillRect({10, 10, 100, 100}, kRed); }, 5);
  render->AddOverlay([](Canvas& c) { c.FillRect({50, 50, 100, 100}, kBlue); }, 0);
  render->AddOverlay([](Canvas& c) { c.FillRect({200, 10, 100, 100}, kGreen, 30); }, 0);
  Image frame = Frame();
  EXPECT_TRUE(Near(frame.At(60, 60), kRed)) << "layer 5 over layer 0";
  EXPECT_TRUE(Near(frame.At(140, 140), kBlue));
  EXPECT_TRUE(Near(frame.At(250, 60), kGreen));
  // With a corner radius of 30 the rounding is centred on (230, 40). This point is about 40 pixels
  // from there, so it is cut off, while (215, 60) lies below the rounded part and is filled.
  EXPECT_TRUE(Near(frame.At(202, 12), kBackground)) << "rounded corner";
  EXPECT_TRUE(Near(frame.At(215, 60), kGreen));
  render->RemoveOverlay(top);
  frame = Frame();
  // The point is in the red rectangle alone, since the blue one starts at 50, so the background
  // must show again.
  EXPECT_TRUE(Near(frame.At(20, 20), kBackground));
}

TEST_F(DrawingTest, OverlaySpritesAndTextDrawFromCaches) {
  auto* canvas = dynamic_cast<SdlCanvas*>(render->GetCanvas());
  ASSERT_NE(canvas, nullptr);
  render->AddOverlay([](Canvas& c) {
    c.DrawSprite("Blue", {0, 0, 40, 40}, Color::White());
    c.DrawText("Tiltopia", {0, 100, 400, 80}, 60, Color::White());
  });
  Image frame = Frame();
  EXPECT_TRUE(Near(frame.At(20, 20), kBlue));
  // Skipped only after the sprite has been checked, so that part still runs where there is no
  // font.
  if (!canvas->HasFont()) GTEST_SKIP() << "no font on this machine";
  int lit = 0;
  for (int y = 100; y < 180; ++y)
    for (int x = 0; x < 400; ++x) lit += frame.At(x, y).r > 200 && frame.At(x, y).g > 200 ? 1 : 0;
  EXPECT_GT(lit, 200) << "the text left white pixels in its box";
  const float width = canvas->MeasureText("Tiltopia", 60);
  EXPECT_GT(width, 150.f);
  EXPECT_LT(width, 400.f);
  EXPECT_GT(canvas->MeasureText("Tiltopia!!", 60), width);
  // Read after the measuring above, so anything that rendered is already counted and only the
  // three steady frames can raise it.
  const size_t renders = canvas->TextRenders();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(canvas->TextRenders(), renders) << "steady frames reuse the cached line";
}

TEST_F(DrawingTest, KnowsWhichTextsTheFontCanDraw) {
  auto* canvas = dynamic_cast<SdlCanvas*>(render->GetCanvas());
  ASSERT_NE(canvas, nullptr);
  if (!canvas->HasFont()) GTEST_SKIP() << "no font on this machine";
  // A text passes only if it can be drawn to its end: one character without a glyph or one
  // malformed UTF-8 sequence fails it all, even after good letters as in the cut-short case.
  const struct {
    const char* text;
    bool drawn;
  } cases[] = {
      {"Tiltopia", true},
      {"Zażółć gęślą jaźń", true},        // Polish
      {"İğüşöç ılık", true},              // Turkish, dotted and dotless i
      {"Čeština, Ærø, Åtta", true},
      {"", true},
      {"\xE6\x97\xA5\xE6\x9C\xAC", false},  // two CJK characters: not in the font
      {"caf\xC3", false},                   // a sequence cut short
      {"\xC3\x28", false},                 // a bad continuation byte
      {"\xFF", false},
  };
  for (const auto& c : cases) EXPECT_EQ(canvas->HasGlyphs(c.text), c.drawn) << c.text;
}

TEST_F(DrawingTest, FollowsADisplaySizeChange) {
  MakeBox("box", {0, 0, 0}, {2, 2, 1}, kRed);
  // This frame at the old size makes the textures first, so the change of size below meets a cache
  // that is already filled.
  EXPECT_TRUE(Near(At(Frame(), 0, 0), kRed));
  Display::SetSize(300, 300);
  const Image frame = Frame();
  ASSERT_EQ(frame.Width(), 300);
  ASSERT_EQ(frame.Height(), 300);
  EXPECT_TRUE(Near(At(frame, 0, 0), kRed)) << "textures are made again for the new target";
  // At 300 pixels for 10 units the box is 60 pixels square and ends at y = 1, so this point is off
  // it.
  EXPECT_TRUE(Near(At(frame, 0, 1.5f), kBackground));
}

TEST_F(DrawingTest, WithoutACameraOnlyTheOverlayDraws) {
  MakeBox("box", {0, 0, 0}, {20, 20, 1}, kRed);
  camera->SetEnabled(false);
  render->AddOverlay([](Canvas& c) { c.FillRect({0, 0, 10, 10}, kGreen); });
  const Image frame = Frame();
  // Black and not the fixture's background colour: with the camera disabled, neither the box nor
  // that colour reaches the frame.
  EXPECT_TRUE(Near(frame.At(200, 300), 0, 0, 0));
  EXPECT_TRUE(Near(frame.At(5, 5), kGreen));
}

TEST_F(DrawingTest, ScreenshotToAnUnwritablePathFailsWithAnError) {
  std::vector<std::string> errors;
  Log::SetQuiet(true);
  Log::SetSink([&](LogLevel inLevel, std::string_view inText) {
    if (inLevel == LogLevel::Error) errors.emplace_back(inText);
  });
  render->Render(scene);
  const std::string path = "/nonexistent-folder/for/sure/shot.png";
  EXPECT_FALSE(render->Screenshot(path));
  // The sink writes into a local vector, so it is taken off before the first ASSERT, which could
  // leave the test early and let later messages reach a vector that is gone.
  Log::SetSink({});
  Log::SetQuiet(false);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find(path), std::string::npos) << errors.back();
}

}  // namespace
}  // namespace tt::test
