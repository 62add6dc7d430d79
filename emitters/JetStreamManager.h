#pragma once
// Drives a screen's jet-stream nozzles: the circle burst fires them one after another in list
// order; after the last one the manager fires one nozzle, picked at random, after each random
// pause, until the jets are stopped. The screen module forwards its three requests here.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tiltopia {

class JetStream;

class JetStreamManager : public tt::Behaviour {
 public:
  /// Index of the nozzle to fire next.
  int32_t _BurstCounter = 0;
  /// Seconds before the first nozzle of the circle burst.
  float _InitialDelay = 2.5f;
  /// Seconds between two nozzles of the circle burst.
  float _InitialBurstRate = 0.6f;
  /// Seconds of pause before each random burst, drawn from this range (both ends included).
  float _MinRandomBurstRate = 2.f;
  float _MaxRandomBurstRate = 5.f;
  /// The nozzles, each carrying a JetStream; at least one.
  std::vector<tt::Ref<tt::GameObject>> _JetStreams;

  /// Starts the circle burst from _BurstCounter (which only StopJetStreams resets).
  void ShootJetstreamCircleBurst();
  /// Cancels the circle and random bursts, pauses every nozzle and resets _BurstCounter.
  void StopJetStreams();
  /// Picks a nozzle at random and schedules its burst after a random pause. A pending random burst
  /// is not cancelled: callers stop the jets before they restart them.
  void RestartRandomJetStreams();

 private:
  void ShootInitJetStream();
  void ShootRandomJetStream();
  /// The nozzle at inIndex, or null when the entry is missing or carries no JetStream.
  JetStream* Nozzle(int32_t inIndex) const;
};

}  // namespace tiltopia
