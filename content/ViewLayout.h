#pragma once
// Lays out the pieces of a screen that stand by the view's height, and lays them out again whenever
// that height changes (a window resized or turned fullscreen, on the shown screen or while the
// screen was away), so that a screen built for one display shape follows another without losing
// the play on it: the pieces are moved, not rebuilt.
//
// Each rule places its pieces for a view reaching a given half height (world units) above and
// below the screen's middle; the view is always 76.8 units wide. A rule runs as it is added, so
// builders may create its pieces anywhere, and again at each change.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vec3.h"

namespace tiltopia::content {

class ViewLayout : public tt::Behaviour {
 public:
  using Rule = std::function<void(float inHalfView)>;

  /// The view's half height now, in world units.
  static float HalfView();

  /// Adds a rule and runs it for the view as it is now.
  void Add(Rule inRule);
  /// Runs the rules again if the view's height changed since they last ran.
  void Refit();

  void OnEnable() override { Refit(); }
  void LateUpdate() override { Refit(); }

 private:
  std::vector<Rule> m_Rules;
  float m_HalfView = 0.f;
};

/// The layout of the screen inScreen, added to it on first use.
ViewLayout& LayoutOf(tt::GameObject& inScreen);

/// Moves a piece to a new local position (and turn, when given) after it may have joined the
/// physics: its static colliders take the new pose, and a body on a hinge hangs from its new place.
void MovePiece(tt::GameObject& ioPiece, const tt::Vec3& inLocalPosition);
void MovePiece(tt::GameObject& ioPiece, const tt::Vec3& inLocalPosition, float inDegrees);
/// MovePiece to a new local height, keeping the local x and depth.
void MovePieceY(tt::GameObject& ioPiece, float inLocalY);
/// MovePieceY for a piece that holds play objects where it stands (a suction cup): the balls of its
/// screen within inReach of its centre go with it, so that it still holds them at its new place. A
/// ball a finger holds stays with the finger.
void MovePieceYHolding(tt::GameObject& ioPiece, float inLocalY, float inReach);

}  // namespace tiltopia::content
