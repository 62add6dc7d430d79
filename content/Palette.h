#pragma once
// The toy's colours: the six ball colours (Red to Purple, in the ball-colour order) and the
// screens' backdrops.
#include <array>

#include "engine/math/Color.h"

namespace tiltopia::content {

inline constexpr std::array<tt::Color, 6> kBallColors = {{
    tt::Color::FromBytes(240, 70, 70),    // red
    tt::Color::FromBytes(255, 150, 40),   // orange
    tt::Color::FromBytes(255, 215, 50),   // yellow
    tt::Color::FromBytes(90, 200, 90),    // green
    tt::Color::FromBytes(60, 140, 245),   // blue
    tt::Color::FromBytes(160, 90, 225),   // purple
}};

inline constexpr tt::Color kSkyColor = tt::Color::FromBytes(150, 215, 250);
inline constexpr tt::Color kSeaColor = tt::Color::FromBytes(120, 210, 215);
inline constexpr tt::Color kSpaceColor = tt::Color::FromBytes(28, 30, 70);
inline constexpr tt::Color kMeadowColor = tt::Color::FromBytes(170, 225, 160);
inline constexpr tt::Color kDuskColor = tt::Color::FromBytes(250, 215, 185);
inline constexpr tt::Color kWorkshopColor = tt::Color::FromBytes(245, 225, 170);
inline constexpr tt::Color kGardenColor = tt::Color::FromBytes(185, 230, 250);

}  // namespace tiltopia::content
