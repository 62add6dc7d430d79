#include "content/Overlay.h"

#include <string>

#include "content/FitToDisplay.h"
#include "content/SceneKit.h"
#include "content/SplashLogoFit.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/SpriteWidget.h"
#include "ui/FingerHintPress.h"

namespace tiltopia::content {
namespace {

tt::Button* ImageButton(tt::Scene& inScene, std::string_view inName, tt::GameObject* inParent,
                        tt::Vec2 inAnchor, tt::Vec2 inPivot, tt::Vec2 inOffset, float inSize,
                        std::string_view inSprite) {
  auto* b = PlaceWidget<tt::Button>(inScene, inName, inParent, inAnchor, inPivot, inOffset, {inSize, inSize});
  b->spriteName = inSprite;
  b->playsClickSound = false;  // the game plays its own button sound
  // The buttons are round and stand over the screens' corners, where balls come to rest: a finger
  // off the round picture (its rim is nine tenths of the square across), in a corner of its square,
  // reaches the ball under it.
  b->roundHitScale = kRoundButtonHitScale;
  return b;
}

}  // namespace

OverlayParts BuildOverlay(tt::Scene& inScene, int inScreenCount, float inLogoKeepAboveY) {
  OverlayParts parts;
  tt::GameObject* root = inScene.CreateObject("Overlay");

  // The finger hint shows where to touch until the child does: one per screen, a hand that presses
  // and holds on the screen's own toy (the first keeps the plain name).
  for (int i = 0; i < inScreenCount; ++i) {
    tt::GameObject* hint =
        inScene.CreateObject(i == 0 ? std::string("FingerHintUpright") : "FingerHintUpright" + std::to_string(i), root);
    auto* hintPanel = hint->AddComponent<tt::Panel>();
    hintPanel->sizeFraction = {1.f, 1.f};
    hintPanel->backgroundColor = tt::Color::Clear();
    auto* glow =
        PlaceWidget<tt::SpriteWidget>(inScene, "FingerHintGlow", hint, {0.5f, 0.62f}, {0.5f, 0.5f}, {0, 0}, {220, 220});
    glow->spriteName = "Glow";
    glow->color = tt::Color(1.f, 1.f, 0.85f, 0.f);
    // The picture's fingertip is at 41 % of its height: the pivot, so the tip lands on the toy.
    auto* finger =
        PlaceWidget<tt::SpriteWidget>(inScene, "FingerHint", hint, {0.5f, 0.62f}, {0.5f, 0.41f}, {0, 0}, {300, 300});
    finger->spriteName = "FingerHint";
    auto* press = hint->AddComponent<FingerHintPress>();
    press->_Finger = finger;
    press->_Glow = glow;
    hint->SetActive(false);  // its screen shows it when woken
    parts.fingerHints.push_back(hint);
  }

  tt::GameObject* logoObject = inScene.CreateObject("SplashLogo", root);
  auto* logo = logoObject->AddComponent<tt::SpriteWidget>();
  logo->anchor = {0.5f, 0.f};
  logo->pivot = {0.5f, 0.f};
  logo->spriteName = "SplashLogo";
  auto* logoFit = logoObject->AddComponent<SplashLogoFit>();
  logoFit->widget = logo;
  logoFit->keepAboveY = inLogoKeepAboveY;
  parts.splashLogo = logoObject;

  parts.leftArrow =
      &ImageButton(inScene, "LeftArrow", root, {0, 1}, {0, 1},
                   {kArrowButtonSideInset, -kArrowButtonBottomInset}, kArrowButtonSize, "ArrowLeft")
           ->GetGameObject();
  parts.rightArrow =
      &ImageButton(inScene, "RightArrow", root, {1, 1}, {1, 1},
                   {-kArrowButtonSideInset, -kArrowButtonBottomInset}, kArrowButtonSize, "ArrowRight")
           ->GetGameObject();
  parts.optionsButton =
      &ImageButton(inScene, "OptionsButton", root, {0, 0}, {0, 0}, {kTopButtonInset, kTopButtonInset},
                   kOptionsButtonSize, "OptionsButton")
           ->GetGameObject();
  parts.lightBulb =
      &ImageButton(inScene, "LightBulb", root, {1, 0}, {1, 0}, {-kTopButtonInset, kTopButtonInset}, kLightBulbSize,
                   "BulbDim")
           ->GetGameObject();

  // The debug console: a text panel for developers, hidden unless the developer settings show it.
  parts.debugPanel = inScene.CreateObject("DebugPanel", root);
  auto* debugPanel = parts.debugPanel->AddComponent<tt::Panel>();
  debugPanel->anchor = {0.5f, 0.5f};
  debugPanel->sizeFraction = {0.9f, 0.3f};
  debugPanel->size = {0, 0};
  debugPanel->backgroundColor = tt::Color(0, 0, 0, 0.55f);
  debugPanel->cornerRadius = 16.f;
  auto* label = PlaceWidget<tt::Label>(inScene, "DebugLabel", parts.debugPanel, {0.5f, 0.5f}, {0.5f, 0.5f},
                                       {0, 0}, {900, 500});
  label->color = tt::Color::White();
  label->textHeight = 28.f;
  label->align = tt::TextAlign::Left;
  parts.debugLabel = &label->GetGameObject();
  return parts;
}

}  // namespace tiltopia::content
