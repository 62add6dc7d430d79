/*
 * Answers the yes-or-no questions the field pieces share: whether the device is inverted, whether
 * an orientation gate lets an element act now, and whether an object fits a filter.
 */
#include "field/FieldEnums.h"

#include <algorithm>

#include "core/GameManager.h"
#include "objects/BallBase.h"

namespace tiltopia {

bool IsDeviceInverted() {
  const GameManager* gm = GameManager::Instance.Get();
  return gm != nullptr && gm->IsInverted;
}

bool PassesOrientationGate(KillerActiveState inState) {
  const bool inverted = IsDeviceInverted();
  if (inState == KillerActiveState::Upright) return !inverted;
  if (inState == KillerActiveState::Inverted) return inverted;
  return true;
}

bool MatchesFilter(const BallBase& inObject, const std::vector<ObjectType>& inTypes,
                   const std::vector<BallColor>& inColors) {
  // This test comes before the colours, so an empty kind list matches everything even when colours
  // are given.
  if (inTypes.empty()) return true;
  if (std::ranges::find(inTypes, inObject.ObjectType) != inTypes.end()) return true;
  return std::ranges::find(inColors, inObject.BallColor) != inColors.end();
}

}  // namespace tiltopia
