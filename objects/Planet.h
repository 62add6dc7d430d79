#pragma once
// A planet placed in a screen: it spins, is dragged directly by a finger (no collisions) and may
// spring back to its home (its parent's origin) when let go.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/tween/TweenManager.h"
#include "objects/BallBase.h"

namespace tt {
class TrailRenderer;
struct Collision;
}  // namespace tt

namespace tiltopia {

class Planet final : public BallBase {
 public:
  float RotationSpeed = 3.f;  // degrees per frame
  bool ShouldSnapToCenterAfterDrag = false;

  int TextureID() const { return _TextureID; }
  void SetTextureID(int inTextureID);
  void SnapToCenter();
  void Init();

  void Update() override;
  void OnCollisionEnter(const tt::Collision& inCollision) override;
  void OnDestroy() override;

  int _TextureID = 0;
  float _TrailRendererTime = -5.f;
  bool _IsTweening = false;
  tt::Tween _SnapToCenterTween;
  float _SnapToCenterTweenTime = 1.f;
  std::vector<std::string> _Textures;  // sprite names
  tt::Ref<tt::GameObject> _Sphere;
  tt::Ref<tt::TrailRenderer> _TrailRenderer;
  tt::AudioClipPtr _SnapBackClip;

 private:
  void EnableTrailRenderer();
  void TweenComplete();
};

}  // namespace tiltopia
