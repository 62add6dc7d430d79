#include "content/PlayScene.h"

#include <iterator>

#include "content/DisplayWatcher.h"
#include "content/PlayAreaFrame.h"
#include "content/OptionsPanels.h"
#include "content/PinballBuilders.h"
#include "content/MusicBuilders.h"
#include "content/Overlay.h"
#include "content/Palette.h"
#include "content/SceneKit.h"
#include "content/Screens.h"
#include "content/SoundBank.h"
#include "content/Templates.h"
#include "content/TouchAnswers.h"
#include "core/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "props/LightingManager.h"
#include "screens/ScreenManager.h"
#include "ui/OptionsMenu.h"
#include "ui/ParentLock.h"
#include "screens/ScreenModule.h"
#include "ui/DBug.h"
#include "ui/FingerHintPress.h"
#include "ui/GlobalSounds.h"
#include "ui/SpokenClips.h"
#include "ui/UI.h"

namespace tiltopia::content {
namespace {

void OnClick(tt::GameObject* inButton, void (*inAction)()) {
  if (auto* b = inButton->GetComponent<tt::Button>()) b->onClick.Add(inAction);
}

// The first object named inName under inRoot (depth first), or null.
tt::GameObject* FindDescendant(tt::GameObject& inRoot, std::string_view inName) {
  tt::Transform& t = inRoot.GetTransform();
  for (size_t i = 0; i < t.ChildCount(); ++i) {
    tt::GameObject& child = t.Child(i).GetGameObject();
    if (child.Name() == inName) return &child;
    if (tt::GameObject* found = FindDescendant(child, inName)) return found;
  }
  return nullptr;
}

void BuildPlayScene(tt::Scene& inScene) {
  for (int layer = 0; layer < 32; ++layer) tt::Physics::IgnoreLayerCollision(kTouchOnlyLayer, layer);
  // The camera looks along +z at the row of screens (which stand at z = 500) from 80 units in front.
  // A finger drags at the camera's depth, so the depth gap enters the drag velocity's length, which
  // is capped: the sideways gain per physics step is about step x cap / gap (0.02 x 2000 / 80 = 0.5).
  // Much closer and one step carries a dragged ball past the finger (it shakes and is flung when let
  // go); much farther and the ball trails a moving finger. The camera stays inside the screens'
  // front walls, so touch rays start inside them and pass through. The screen manager fits the
  // camera's size to the display and pans it along x.
  constexpr float kCameraGap = 80.f;
  tt::GameObject* cameraObject = inScene.CreateObject("Main Camera");
  cameraObject->GetTransform().SetLocalPosition({0.f, 0.f, 500.f - kCameraGap});
  auto* camera = cameraObject->AddComponent<tt::Camera>();
  camera->orthographicSize = ScreenManager::HalfViewHeight();
  camera->backgroundColor = kSkyColor;

  // Daylight, and the second light the night switches on.
  tt::GameObject* lights = inScene.CreateObject("Lights");
  auto* sun = MakeObject(inScene, "Sun", lights)->AddComponent<tt::Light>(1.f);
  auto* night = MakeObject(inScene, "NightLight", lights)->AddComponent<tt::Light>(0.3f);
  night->color = tt::Color(0.55f, 0.6f, 1.f, 1.f);

  const SoundBank& sounds = SoundBank::Get();

  // Sounds first: everything else may play through them from its first frame.
  tt::GameObject* soundsObject = inScene.CreateObject("GlobalSounds");
  auto* music = soundsObject->AddComponent<tt::AudioSource>();
  music->clip = sounds.tune;
  music->loop = true;
  auto* globalSounds = soundsObject->AddComponent<GlobalSounds>();
  globalSounds->Music = music;

  constexpr int kScreenCount = 8;
  OverlayParts overlay = BuildOverlay(inScene, kScreenCount, kColourStripsTop);

  tt::GameObject* uiObject = inScene.CreateObject("UI");
  auto* ui = uiObject->AddComponent<UI>();
  ui->_LightBulb = overlay.lightBulb;
  ui->_SplashLogo = overlay.splashLogo;
  ui->_PopInCurve = tt::AnimationCurve::PopIn();
  ui->_Clips = {sounds.pop, nullptr, sounds.click};
  AddSpokenClips(*uiObject, {"Tiltopia"}, [ui = tt::Ref<UI>(ui)](std::span<const tt::AudioClipPtr> inClips) {
    if (UI* u = ui.Get(); u != nullptr && u->_Clips.size() > 1) u->_Clips[1] = inClips[0];
  });

  tt::GameObject* lightingObject = inScene.CreateObject("LightingManager");
  auto* lighting = lightingObject->AddComponent<LightingManager>();
  lighting->_DayLight = sun;
  lighting->_ObjectLight = night;
  lighting->_Clips = {sounds.click, sounds.chime};

  tt::GameObject* debugObject = inScene.CreateObject("DBug");
  auto* debug = debugObject->AddComponent<DBug>();
  debug->_DebugLabel = overlay.debugLabel->GetComponent<tt::Label>();
  debug->_DebugPanelGO = overlay.debugPanel;

  // The screens, left to right.
  tt::GameObject* screens[] = {BuildBallScreen(inScene), BuildBubbleScreen(inScene), BuildSpaceScreen(inScene),
                              BuildNumberScreen(inScene), BuildMusicScreen(inScene),
                              BuildPinballScreen(inScene),  BuildMachineScreen(inScene),
                              BuildGardenScreen(inScene)};
  static_assert(std::size(screens) == kScreenCount);
  // The toy each screen's finger hint presses on.
  constexpr const char* kHintedToys[] = {"Red",          "BubbleCannon",     "CometZone", "NumberCube",
                                         "BubbleCannon", "RightFlipperArea", "RedBalls",  "CloudBody"};
  static_assert(std::size(kHintedToys) == kScreenCount);
  for (size_t i = 0; i < std::size(screens); ++i) {
    screens[i]->GetComponent<ScreenModule>()->_FingerSwipeAnimUpright = overlay.fingerHints[i];
    if (auto* press = overlay.fingerHints[i]->GetComponent<FingerHintPress>()) {
      press->_Target = FindDescendant(*screens[i], kHintedToys[i]);
    }
  }

  tt::GameObject* screenManagerObject = inScene.CreateObject("ScreenManager");
  auto* screenManager = screenManagerObject->AddComponent<ScreenManager>();
  for (tt::GameObject* s : screens) screenManager->Screens.emplace_back(s);
  screenManager->_CameraTransform = cameraObject;
  screenManager->_LeftButton = overlay.leftArrow;
  screenManager->_RightButton = overlay.rightArrow;
  screenManager->_OptionsButton = overlay.optionsButton;

  screenManagerObject->AddComponent<DisplayWatcher>();

  tt::GameObject* pool = inScene.CreateObject("BubblePool");
  tt::GameObject* gameObject = inScene.CreateObject("GameManager");
  auto* game = gameObject->AddComponent<GameManager>();
  game->_Ball = BallTemplate();
  game->_Bubble = BubbleTemplate();
  game->_Comet = CometTemplate();
  game->_SunBeam = SunBeamTemplate();
  game->_MusicNote = MusicNoteTemplate();
  game->_PoolContainer = pool;
  game->_Colors.assign(kBallColors.begin(), kBallColors.end());
  game->_ScreenManager = screenManager;
  game->_SpawnClip = tt::SoundSynth::Plip();
  game->_BlowClip = tt::SoundSynth::Swish();

  // The options panel and the two parental gates (after the game manager, whose creation loads the
  // settings the panel shows). The effects slider plays the ding when let go.
  const OptionsPanelParts panels = BuildOptionsPanels(inScene, sounds.ding, ui);

  // The overlay and the panels live inside the play area, which is the display or, on a display
  // wider than the screens are laid out for, its centred portrait part between two bars.
  tt::Transform& playArea = BuildPlayAreaFrame(inScene)->GetTransform();
  if (tt::Transform* overlayRoot = overlay.leftArrow->GetTransform().Parent()) overlayRoot->SetParent(&playArea, false);
  const auto frame = [&playArea](tt::Behaviour* inPanel) {
    if (inPanel != nullptr) inPanel->GetGameObject().GetTransform().SetParent(&playArea, false);
  };
  frame(panels.optionsMenu);
  frame(panels.parentLock);
  frame(panels.secureLock);

  // A finger on a place with no toy still gets an answer (after the frame: drawn over the bars).
  BuildTouchSparkle(inScene);

  OnClick(overlay.leftArrow, [] {
    if (ScreenManager* m = ScreenManager::Instance.Get()) m->PanLeft();
  });
  OnClick(overlay.rightArrow, [] {
    if (ScreenManager* m = ScreenManager::Instance.Get()) m->PanRight();
  });
  OnClick(overlay.optionsButton, [] {
    if (UI* u = UI::Instance.Get()) u->OptionsButtonPressed();
  });
  OnClick(overlay.lightBulb, [] {
    if (LightingManager* l = LightingManager::Instance.Get()) l->ToggleLights();
  });
}

}  // namespace

void RegisterScenes() { tt::SceneRegistry::Register(kPlaySceneName, BuildPlayScene); }

}  // namespace tiltopia::content
