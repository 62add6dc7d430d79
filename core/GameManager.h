#pragma once
// The central singleton of the play scene. It loads (or seeds) the persisted settings at creation,
// builds the bubble pool and the per-touch slots before the first frame, derives the tilt every
// frame and smooths it into UpAngle, sets the world gravity every physics step, handles the touches
// (GameManagerTouch.cpp) and owns spawning, pooling and removal of play objects
// (GameManagerSpawn.cpp).
#include <array>
#include <vector>

#include "core/Enums.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace tt {
struct Ray;
struct RaycastHit;
}

namespace tiltopia {

class FlipperInputController;
class ScreenManager;
class ScreenModule;

class GameManager : public tt::Behaviour {
 public:
  /// The one game manager; empty before creation and after its scene is unloaded.
  static inline tt::Ref<GameManager> Instance;
  /// Real gravity from the tilt sensor ("RealGravity").
  static inline bool ShouldUseAccelerometerGravity = true;
  /// Show the finger hint ("ShowTutorial").
  static inline bool ShouldShowTutorial = true;

  // Instance fields, in declared order.
  float UpAngle = 0.f;
  float SpawnRepeatSpeed = 0.1f;
  float RawUpAngle = 0.f;
  bool IsInverted = false;
  int _MaxBalls = 80;
  int _MaxBubbles = 50;
  int _MaxTouches = 5;
  std::vector<float> _LastTouchTimes;
  std::vector<tt::Ref<tt::GameObject>> _DraggingBalls;
  /// The flipper control a touch holds down (none when idle); the end of any touch releases it.
  tt::Ref<FlipperInputController> _FlipperInputController;
  std::vector<tt::Ref<tt::GameObject>> _ActiveBalls;
  std::vector<tt::Ref<tt::GameObject>> _BubblePool;
  std::vector<tt::Ref<tt::GameObject>> _ActiveBubbles;
  std::vector<tt::Ref<tt::GameObject>> _DestroyOnLoad;
  tt::Template _Ball, _Bubble, _Comet, _SunBeam, _MusicNote;
  tt::Ref<tt::GameObject> _PoolContainer;
  std::vector<tt::Color> _Colors;
  tt::Ref<ScreenManager> _ScreenManager;
  /// Heard as a finger makes something, so that every spawn is heard at once (none: silent): a ball
  /// appearing, and a bubble, comet or sun beam being blown. Soft and short enough to stream.
  tt::AudioClipPtr _SpawnClip;
  tt::AudioClipPtr _BlowClip;
  float _SpawnVolume = 0.22f;

  /// The ball palette itself (entries 0 to 5 are Red to Purple).
  const std::vector<tt::Color>& GameColors() const { return _Colors; }

  /// The colour a new ball shows for a requested colour and a uniform draw in [0, 1]: Red to Purple
  /// and Reflective stand for themselves; any other value picks one of six equal bands of the draw.
  static BallColor ColorForDraw(BallColor inColor, float inDraw);

  // Spawning, pools and removal.
  void SpawnBall(const tt::Vec3& inPoint, BallColor inColor, const tt::Vec3& inForceVector);
  void SpawnBall(const tt::Vec3& inPoint, BallColor inColor, const tt::Vec3& inForceVector, float inRadius,
                 bool inIsDraggable);
  void SpawnBubble(const tt::Vec3& inPoint, int inPhase, float inRadius, const tt::Vec3& inForceVector);
  void SpawnComet(const tt::Vec3& inPoint, const tt::Vec3& inForceVector);
  void SpawnSunBeam(const tt::Vec3& inPoint, const tt::Vec3& inForceVector);
  void SpawnMusicNote(const tt::Vec3& inPoint, const tt::Vec3& inForceVector, const tt::Color& inColor,
                      InstrumentType inInstrumentType);
  void DestroyBall(tt::GameObject* inBallGO);
  void ReturnBubbleToCache(tt::GameObject* inBubbleGameObject);
  void ReturnAllBubblesToCache();

  // Engine entry points.
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void LoadSettings();
  void SmoothUpAngle();
  void HandleTouchInput();
  /// Dispatch for a touch whose drag slot is inSlot and whose spawn timer is inTimerSlot.
  void HandleRaycastHit(const tt::RaycastHit& inHit, int inSlot, int inTimerSlot);
  /// The touch ray's hit for the finger of drag slot inSlot; false when it meets nothing.
  bool CastTouchRay(const tt::Ray& inRay, int inSlot, tt::RaycastHit& outHit) const;
  void DragBall(tt::GameObject& inDragGO, const tt::Vec3& inTouchPoint, bool inShouldRespectCollisions);
  bool ExceedsMaxBallsOnScreen() const;
  /// Whether inPoint lies in the current screen's column. Everything spawned is listed on the
  /// current screen, which changes as a pan starts; a spawn asked for at a point of another screen
  /// (a finger still held on the screen being left, a toy of that screen still shooting) would be
  /// listed on one screen and fall through the other, so it is not made.
  bool OnCurrentScreen(const tt::Vec3& inPoint) const;
  /// Admission of a counted object: copy, list, limits, place. Returns the copy (valid this frame), or
  /// null when nothing was made (no copy, or a point off the current screen).
  tt::GameObject* Admit(const tt::Template& inTemplate, const tt::Vec3& inPoint);
  /// A comet or a sun beam (both fly with the comet behaviour and count as comets).
  void SpawnCometFrom(const tt::Template& inTemplate, const tt::Vec3& inPoint, const tt::Vec3& inForceVector);
  /// Starts timer inSlot or spawns by the zone's type when its interval has passed; what it makes
  /// is kept as made by the finger of drag slot inFingerSlot.
  void RunSpawnTimer(int inSlot, int inFingerSlot, const tt::RaycastHit& inHit, class SpawnZone& inZone);
  /// The spawn sound of what a finger has just made, its pitch the next of a gentle scale.
  void PlaySpawnSound(SpawnType inType);
  /// Sets slot i's spawn timer (-1 = idle), kept also in double precision so the repeat interval is
  /// judged exactly however long the app has run.
  void SetTouchTime(int inSlot, double inTime);
  /// The current screen's module, or null.
  ScreenModule* CurrentScreen() const;
  /// Drops entries whose object is gone from the counted lists (destroyed without DestroyBall).
  void PruneCounted();

  /// The slot that serves finger inFingerId: the one it holds, else a free one it now takes (cleared),
  /// else -1.
  int SlotForFinger(int inFingerId);
  /// Lets go of what drag slot inSlot holds (a planet springs home); whether it held anything.
  bool ReleaseDrag(int inSlot);

  static constexpr int kNoFinger = -1 - (1 << 30);  // no script or device numbers a finger so
  std::vector<double> m_TouchTimes;  // the precise twin of _LastTouchTimes
  std::vector<int> m_SlotFingers;    // the finger each drag slot serves, or kNoFinger
  // Per drag slot: what its finger's last few spawns made under it (a new ball takes about a quarter
  // of a second to fall clear of the finger, two or three spawns of a held finger).
  using RecentSpawns = std::array<tt::Ref<tt::GameObject>, 4>;
  std::vector<RecentSpawns> m_LastSpawned;
  size_t m_SpawnNote = 0;            // the next pitch of the spawn sound
  bool m_TouchBegan = false;         // the touch being dispatched came down in this frame
};

}  // namespace tiltopia
