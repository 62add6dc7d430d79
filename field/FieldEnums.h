#pragma once
// The modes of the fixed field pieces, held by number in scene data (values are fixed), and the
// small helpers they share: the device orientation as the game manager last derived it, the
// orientation gate of killers and teleporters, and the kind-or-colour filter.
#include <cstdint>
#include <vector>

#include "core/Enums.h"

namespace tiltopia {

class BallBase;

/// When and which way a propel zone pushes.
enum class PropelActiveMode : int32_t {
  AlwaysOn = 0,
  ReverseWhenInverted = 1,
  KillWhenUpright = 2,
  KillWhenInverted = 3,
};

/// In which orientation a suction zone pulls.
enum class SuctionActiveMode : int32_t { Always = 0, Upright = 1, Inverted = 2, Never = 3 };

/// In which orientation a killer or a teleporter acts.
enum class KillerActiveState : int32_t { Upright = 0, Inverted = 1, Always = 2 };

/// The only direction in which a one-way wall lets objects cross.
enum class ReflectDirection : int32_t { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

/// The game manager's IsInverted; upright when there is no game manager.
bool IsDeviceInverted();

/// True when an element in inState acts in the current device orientation.
bool PassesOrientationGate(KillerActiveState inState);

/// An object matches when the kind list is empty, or holds its kind, or the colour list holds its
/// colour value (a ball of colour Rnd matches Rnd only, whatever colour it shows).
bool MatchesFilter(const BallBase& inObject, const std::vector<ObjectType>& inTypes,
                   const std::vector<BallColor>& inColors);

}  // namespace tiltopia
