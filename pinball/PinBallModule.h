#pragma once
// The pinball table's controller: owns the table's colour theme and repaints every piece when it
// changes, counts the rewards its targets and level meter report, launches the start ball and the
// multiballs, sends reward particles flying to their destination and plays the table's voice and
// reward clips.
//
// A colour theme is three colours (main, light, dark) taken from the same index of the three theme
// lists; theme i launches multiballs of BallColor i + 1. The theme lists are shared with the zoom
// meter (the very same lists), so its palettes always follow the table's.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/schedule/Routine.h"

namespace tt {
class MeshRenderer;
class SpriteRenderer;
}  // namespace tt

namespace tiltopia {

class Ball;
class BlinkerSprite;
class LevelMeter;
class Propel;
class TopDiamond;
class ZoomMeter;

using ColorList = std::vector<tt::Color>;
using SharedColorList = std::shared_ptr<ColorList>;
/// The reward particles of a lit set; their flight takes its own copy, in recycled memory.
using RewardParticleList = std::vector<tt::Ref<tt::GameObject>, tt::PoolAllocator<tt::Ref<tt::GameObject>>>;

class PinBallModule : public tt::Behaviour {
 public:
  int SelectedColorIndex = 0;
  tt::Color MainColor;
  tt::Color LightColor;
  tt::Color DarkColor;
  int _NumTopDiamondsActive = 0;
  RewardParticleList _DiamondRewardParticles;
  RewardParticleList _BlinkerRewardParticles;
  int _NumMultiBalls = 3;
  int _MaxMultiBalls = 7;
  tt::Ref<LevelMeter> _LevelMeter;
  tt::Ref<ZoomMeter> _ZoomMeter;
  tt::Ref<Propel> _LauncherPropel;
  tt::Ref<Propel> _ZoomerPropel;
  std::vector<tt::Ref<tt::SpriteRenderer>> _Flippers;
  std::vector<tt::Ref<tt::SpriteRenderer>> _Triangles;
  std::vector<tt::Ref<BlinkerSprite>> _TriangleBumpers;
  std::vector<tt::Ref<tt::SpriteRenderer>> _Dividers;
  std::vector<tt::Ref<TopDiamond>> _TopDiamonds;
  std::vector<tt::Ref<tt::SpriteRenderer>> _CornerTriangles;
  std::vector<tt::Ref<tt::MeshRenderer>> _Walls;
  std::vector<tt::Ref<BlinkerSprite>> _Blinkers;
  SharedColorList _MainColors = std::make_shared<ColorList>();
  SharedColorList _LightColors = std::make_shared<ColorList>();
  SharedColorList _DarkColors = std::make_shared<ColorList>();
  tt::Ref<tt::GameObject> _Launcher;
  tt::Template _DiamondParticlePrefab;
  tt::Template _BlinkerParticlePrefab;
  tt::AudioClipPtr _AllBlinkersTriggered;
  tt::AudioClipPtr _ParticleHitDestinationClip;
  tt::AudioClipPtr _StartBallLaunchClip;
  tt::AudioClipPtr _MultiBallLaunchClip;
  tt::AudioClipPtr _ChangeColorRewardClip;
  tt::AudioClipPtr _DiamondsRewardClip;
  tt::AudioClipPtr _YayClip;
  std::vector<tt::AudioClipPtr> _ColorNameClips;

  /// The table's screen has just become the current screen: the start ball comes 1 s later.
  void Resume();
  /// The table's screen is being left: balls and flights still waiting are called off.
  void Pause();
  void RegisterTopDiamondHit();
  void RegisterBlinkerHit(BlinkerSprite& inBlinker);
  void RegisterLevelMeterFull();
  /// Offered every ball that enters the table's teleporter: true when it removed the ball (there
  /// were others on the screen), so the teleporter must leave it alone.
  bool DestroyMultiball(Ball& inBall);

  void IncrementColorTheme();
  void RefreshColorTheme();
  tt::GameObject* SpawnParticleAtPosition(const tt::Template& inPrefab, const tt::Vec3& inPosition);

  // Reached only through delayed calls by these names.
  void LaunchMultiballs();
  void ResetTopDiamonds();
  void ResetBlinkers();

  void Awake() override;
  /// Sets the pushes of the launcher and the zoomer for the play area's shape as it is now (a taller
  /// table needs harder pushes); runs at creation and again after a resize.
  void FitPushesToView();
  void Start() override;

 private:
  ColorList m_NextTheme;  // the next theme's main, light and dark, shown on the level meter
  tt::Routine SpawnStartball(float inDelay);
  tt::Routine SpawnMultiball(float inDelay);
  tt::Routine TweenParticlesToPosition(RewardParticleList inParticleList, tt::Vec3 inDestPos, float inDelay);
  /// The table's screen is the current screen (where spawns go).
  bool IsTableShown() const;
  int ThemeCount() const { return static_cast<int>(_MainColors->size()); }
  void SelectTheme(int inIndex);
  void PlayColorName(float inDelay);
};

}  // namespace tiltopia
