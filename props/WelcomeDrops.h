#pragma once
// A screen that looks still until a child finds its buttons (the marble machine) starts moving by
// itself when a child arrives: a few balls drop from its spawn areas, one after another, and its
// wheel gets a flick. Each arrival plays the same, from the moment the screen wakes.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tiltopia {

class Wheel;

class WelcomeDrops : public tt::Behaviour {
 public:
  /// Where the balls drop, in turn: each from the centre of one of these (the spawn areas).
  std::vector<tt::Ref<tt::GameObject>> _DropPoints;
  int _Count = 4;             // balls dropped on each arrival
  float _FirstDelay = 0.35f;  // seconds after the screen wakes
  float _Interval = 0.7f;     // between two balls
  tt::Ref<Wheel> _Wheel;      // flicked with the first ball (optional)

  /// Balls dropped since the screen last woke.
  int Dropped() const { return m_Dropped; }

  void OnEnable() override;
  void Update() override;

 private:
  double m_WokeAt = 0.0;
  int m_Dropped = 0;
};

}  // namespace tiltopia
