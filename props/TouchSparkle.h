#pragma once
// The answer to a finger that lands where there is nothing to play with: bare scenery, a wall, the
// dark bars beside a wide display's play area. A small sparkle pops under the finger and a soft
// sound plays through the effects, and nothing in play changes: nothing is spawned, counted or moved.
// Scenery with an answer of its own (SceneryTouch) plays its own sound and pops its picture instead.
//
// A finger is answered when it comes down, and again only when it slides a finger's width away (a
// finger that came down on a toy, and finds itself on bare scenery as the toy goes from under it,
// is left to the toy until it slides away too); and
// never more often than _MinInterval, however many fingers tap, so a flurry of taps stays a soft
// patter. A touch held back by that limit is answered as soon as the interval has passed, if the
// finger is still down.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

namespace tt {
class SpriteWidget;
}

namespace tiltopia {

class TouchSparkle : public tt::Behaviour {
 public:
  static inline tt::Ref<TouchSparkle> Instance;

  /// Overlay pictures shown in turn, hidden while idle.
  std::vector<tt::Ref<tt::SpriteWidget>> _Sparkles;
  /// The plain answer's sound, at _Volume, its pitch taken from _Pitches in turn.
  tt::AudioClipPtr _Clip;
  float _Volume = 0.3f;
  std::array<float, 5> _Pitches{1.f, 1.125f, 1.25f, 1.5f, 1.333f};
  float _MinInterval = 0.25f;  // seconds between two answers
  float _Lifetime = 0.45f;     // seconds a sparkle shows
  /// A sparkle's size, as a fraction of the display's shorter side.
  float _SizeFraction = 0.09f;
  /// How far, in display pixels, a held finger slides before it is answered again.
  float _SlidePixels = 80.f;

  /// Finger inFingerId rests this frame on a place of the world that holds no toy: at the world
  /// point inWorld (the touch ray's hit, or a point on its line), display pixel (inX, inY).
  /// Returns whether it was answered in this frame.
  /// inTouchBegan: the finger came down in this frame.
  bool DoTouchedWorld(int inFingerId, const tt::Vec3& inWorld, float inX, float inY, bool inTouchBegan);
  /// The same for a place off the world (a bar beside the play area): display pixels only.
  bool DoTouchedPixels(int inFingerId, float inX, float inY, bool inTouchBegan);

  /// How many answers have been given since the scene began (for tests and the grid tool).
  uint32_t AnswerCount() const { return m_Answers; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Finger {
    int id = 0;
    uint64_t lastFrame = 0;  // the frame it was last seen in; 0 = never
    bool answered = false;
    float x = 0.f, y = 0.f;  // where it was answered
  };
  /// Whether finger inFingerId at (inX, inY) is due an answer now; records it when it is.
  bool Due(int inFingerId, float inX, float inY, bool inTouchBegan);
  void ShowSparkle(float inX, float inY);

  std::array<Finger, 10> m_Fingers{};
  std::array<double, 8> m_SparkleStart{};  // per sparkle; negative = idle
  double m_LastAnswer = -1e9;
  size_t m_NextSparkle = 0;
  size_t m_NextPitch = 0;
  uint32_t m_Answers = 0;
};

}  // namespace tiltopia
