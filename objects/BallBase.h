#pragma once
// The common base of every movable play object: which screen made it, its kind and colour, whether
// and when a finger may grab it, whether one holds it now, and the teleporter it last came through.
// Derived kinds differ only by the engine entry points they have (no virtual operations of ours).
#include "core/Enums.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace tiltopia {

class Teleporter;

class BallBase : public tt::Behaviour {
 public:
  int ScreenID = 0;
  tiltopia::ObjectType ObjectType = tiltopia::ObjectType::Ball;
  tiltopia::BallColor BallColor = tiltopia::BallColor::None;
  bool IsDraggable = true;
  bool IsDragReady = false;
  tt::Ref<Teleporter> LastTeleporter;

  bool IsDragging() const { return _IsDragging; }
  /// Stores the flag; grabbing freezes the body's z position, letting go unfreezes it 0.2 s later
  /// (planets and the creature keep their constraints).
  void SetIsDragging(bool inDragging);
  void SetDraggable(bool inState);
  /// Asks the game manager to remove this object.
  void DestroyBall();

  void Awake() override;

 protected:
  bool _IsDragging = false;

 private:
  void SetDragReady();
  void UnfreezeConstraints();
};

/// The BallBase of an object (any kind), or null.
BallBase* FindBallBase(const tt::GameObject& inObject);

}  // namespace tiltopia
