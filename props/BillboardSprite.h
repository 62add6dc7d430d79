#pragma once
// A sprite that always faces the camera and follows a parent object (at its offset, scaled with
// the parent), optionally standing upright against the device's tilt.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

namespace tt {
class Camera;
class GameObject;
}  // namespace tt

namespace tiltopia {

class BillboardSprite : public tt::Behaviour {
 public:
  bool ShouldUprightToGravity = false;
  tt::Vec3 _InitPosition{};
  tt::Ref<tt::Camera> _Camera;      // the main camera when unset
  tt::Ref<tt::GameObject> _Parent;  // required: the object whose transform is followed

  void Awake() override;
  void Update() override;
};

}  // namespace tiltopia
