#include "content/SplashLogoFit.h"

#include <algorithm>

#include "engine/camera/Display.h"
#include "screens/ScreenManager.h"

namespace tiltopia::content {
namespace {

// In pixels of a play area 1080 wide (scaled to the actual width).
constexpr float kReferenceWidth = 1080.f;
constexpr tt::Vec2 kPhoneOffset{0.f, 190.f};  // below the corner buttons
constexpr tt::Vec2 kPhoneSize{780.f, 260.f};
constexpr float kAspect = kPhoneSize.x / kPhoneSize.y;
constexpr float kButtonMargin = 36.f;  // the corner buttons' distance from the top and the sides
constexpr float kCornerReach = 186.f;  // how far in from the side the wider corner button reaches
constexpr float kButtonGap = 24.f;     // kept free between the logo and a corner button
constexpr float kClearGap = 20.f;      // kept free between the logo and what it must not cover
// The view is 76.8 world units across the play area's width.
constexpr float kViewWidth = 76.8f;

}  // namespace

SplashLogoFit::Placement SplashLogoFit::For(int inWidth, int inHeight, float inKeepAboveY) {
  // The play area, as the screen manager lays it out: the display, at most 3:4 wide.
  const float width = ScreenManager::PlayAreaWidthFor(inWidth, inHeight);
  const float k = width / kReferenceWidth;
  const float pixelsPerUnit = width / kViewWidth;
  const float halfView = ScreenManager::HalfViewHeightFor(inWidth, inHeight);
  // Pixels from the top of the view down to the top of what must stay in sight, less a margin.
  const float room = (halfView - inKeepAboveY) * pixelsPerUnit - kClearGap * k;
  if ((kPhoneOffset.y + kPhoneSize.y) * k <= room) return {kPhoneOffset * k, kPhoneSize * k};
  const float between = (kReferenceWidth - 2.f * (kCornerReach + kButtonGap)) * k;
  const float height = std::max(0.f, std::min({kPhoneSize.y * k, room - kButtonMargin * k, between / kAspect}));
  return {{0.f, kButtonMargin * k}, {height * kAspect, height}};
}

void SplashLogoFit::LateUpdate() {
  if (tt::Display::Width() != m_Width || tt::Display::Height() != m_Height) Apply();
}

void SplashLogoFit::Apply() {
  m_Width = tt::Display::Width();
  m_Height = tt::Display::Height();
  tt::Widget* w = widget.Get();
  if (w == nullptr) return;
  const Placement p = For(m_Width, m_Height, keepAboveY);
  w->offset = p.offset;
  w->size = p.size;
}

}  // namespace tiltopia::content
