#pragma once
// The row of play screens: lays it out 80 units apart, fits the camera and the screen edges to the
// device's aspect ratio, and pans the camera one screen left or right. A pan wakes the screen coming
// into view at once and freezes the one left when the camera arrives.
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"

namespace tiltopia {

class ScreenModule;

class ScreenManager : public tt::Behaviour {
 public:
  static inline tt::Ref<ScreenManager> Instance;
  /// Screens stand this many world units apart along x; each owns the column of half this width on
  /// either side of its centre.
  static constexpr float kScreenSpacing = 80.f;
  /// The widest play area, width over height. The screens are laid out for portrait displays down to
  /// 3:4 (a tablet); a display wider than that (square, landscape, a wide monitor) shows a centred
  /// play area of this shape with bars on both sides, so every toy and widget stays in view.
  static constexpr float kWidestPlayAspect = 0.75f;
  /// Width in pixels of the play area: the display's width, at most kWidestPlayAspect of its height.
  /// The play area is centred and as tall as the display.
  static float PlayAreaWidth();
  /// The same for a display of inWidth x inHeight pixels.
  static float PlayAreaWidthFor(int inWidth, int inHeight);
  /// Half the view's height in world units (the view is always 76.8 units across the play area's
  /// width): how far the view reaches above and below a screen's middle on the display now.
  static float HalfViewHeight();
  /// The same for a display of inWidth x inHeight pixels.
  static float HalfViewHeightFor(int inWidth, int inHeight);

  int CurrentScreenID = 0;
  tt::Ref<ScreenModule> CurrentScreen;
  std::vector<tt::Ref<tt::GameObject>> Screens;
  bool _IsTweening = false;
  tt::Ref<ScreenModule> _OldScreen;
  tt::Ref<tt::GameObject> _CameraTransform;  // the object whose transform carries the camera
  tt::Ref<tt::GameObject> _LeftButton, _RightButton, _OptionsButton;

  void PositionModulesByListOrder();
  tt::GameObject* GetScreenByName(std::string_view inName) const;
  void PanRight();
  void PanLeft();
  void SnapCameraToScreen(int inScreenID);
  /// Fits the camera and the shown screen's edges to the display again (the window was resized).
  void RefitToDisplay() { SetScreensToDeviceDimensions(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetScreensToDeviceDimensions();
  void AnimateCameraToScreen(tt::Transform& inScreenTransform);
  void UnfreezeActiveScreen();
  void FreezeInactiveScreen();
  static void ShowButton(tt::GameObject* inButtonSprite);
  static void HideButton(tt::GameObject* inButtonSprite);
  void UpdateLightBulb();
  ScreenModule* ModuleAt(int inIndex) const;

  tt::Tween m_CameraTween;
};

}  // namespace tiltopia
