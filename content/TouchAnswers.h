#pragma once
// The answers to a finger on a place with no toy: the touch sparkle (pictures and sound) and the
// per-piece answers of scenery.
#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"

namespace tiltopia {
class TouchSparkle;
}

namespace tiltopia::content {

/// The touch sparkle with its pool of overlay pictures, drawn over everything, bars included.
TouchSparkle* BuildTouchSparkle(tt::Scene& inScene);

/// Makes a picture (a unit quad scaled to its size) answer a finger with its own sound and a pop.
void AnswerTouches(tt::GameObject* inPicture, const tt::AudioClipPtr& inClip, float inVolume,
                   const std::array<float, 3>& inPitches);

}  // namespace tiltopia::content
