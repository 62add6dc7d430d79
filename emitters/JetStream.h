#pragma once
// A fixed nozzle that blows short streams of bubbles along its own up axis, with a rising pop
// sound on its own audio source (smaller bubbles sound higher). The jet-stream manager fires its
// managed bursts; a plain burst exists for scene bindings.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace tiltopia {

class JetStream : public tt::Behaviour {
 public:
  /// Length of the impulse given to each bubble.
  float _BubbleVelocity = 60.f;
  /// Seconds between bubbles of a managed burst, before its per-burst random addition.
  float _InitBubbleShootRate = 0.05f;
  /// Seconds between bubbles of a plain burst.
  float _BubbleShootRate = 0.1f;
  /// Seconds a managed burst lasts, before its small random addition.
  float _InitBubbleShootDuration = 0.8f;
  /// Seconds a plain burst lasts, drawn from this range (both ends included).
  float _MinBubbleShootDuration = 0.5f;
  float _MaxBubbleShootDuration = 1.5f;
  /// Element 0: the bubble sound.
  std::vector<tt::AudioClipPtr> _Clips;

  /// The managed burst: a bubble at once, then one every _InitBubbleShootRate + a random
  /// 0.01 to 0.3 s (drawn once per burst), for _InitBubbleShootDuration + a random 0.01 to 0.04 s.
  void ShootInitBubbleBurst();
  /// The plain burst: a bubble at once, then one every _BubbleShootRate, for a length drawn from
  /// [_MinBubbleShootDuration, _MaxBubbleShootDuration].
  void ShootBubbleBurst();
  /// Stops the nozzle's bubbles. A stop already scheduled stays pending.
  void Pause();

 private:
  void ShootBubble();
  void StopBubbleBurst();
  /// First bubble now, the rest every inPeriod seconds under "ShootBubble"; the stop after inLength.
  void BeginBurst(float inPeriod, float inLength);
};

}  // namespace tiltopia
