// What a child hears, listened to through the recorder: the real play scene runs with its settings
// from the store, its mix is written to a WAV file as the app's --record-audio does, and the tests
// read the file back. Runs are repeatable (same seed, same frames), so two runs that differ in one
// touch sound the same up to the moment of that touch.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "content/SoundBank.h"
#include "core/GameManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/settings/Prefs.h"
#include "objects/Bubble.h"
#include "pinball/Flipper.h"
#include "props/NumberBox.h"
#include "tests/support/RealScene.h"
#include "tests/support/WavRead.h"
#include "ui/GlobalSounds.h"

namespace tiltopia::test {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 48000;
constexpr int kBuffer = 512;     // the mixer's block: one buffer of the sound card
constexpr int kAudible = 33;     // 1/1000 of full scale (-60 dBFS), in 16-bit steps

struct Volumes {
  float music;
  float effects;
};

class SoundTest : public RealScene {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("tiltopia_sound_test_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
    savedVolumes = {GlobalSounds::MusicVolume, GlobalSounds::EffectsVolume};
  }
  void TearDown() override {
    engine.reset();
    RealScene::TearDown();
    // The settings live in statics: later tests start from the defaults again.
    tt::Prefs::Close();
    GlobalSounds::MusicVolume = savedVolumes.music;
    GlobalSounds::EffectsVolume = savedVolumes.effects;
    tt::AudioListener::volume = 1.f;
    fs::remove_all(folder);
  }

  /// Loads the real scene with these volume settings in the store and the seed 1, recording into
  /// inName.wav from the first frame on.
  void Start(Volumes inVolumes, const std::string& inName) {
    tt::Prefs::Close();
    tt::SettingsStore& store = tt::Prefs::Store();
    store.SetInt("PrefSaved", 1);
    store.SetFloat("MusicVolume", inVolumes.music);
    store.SetFloat("EffectsVolume", inVolumes.effects);
    store.SetString("ShowTutorial", "True");
    store.SetString("RealGravity", "True");
    tt::Random::Seed(1);
    Load();
    audio = engine->Find<tt::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    std::string error;
    ASSERT_TRUE(audio->StartRecording(folder / (inName + ".wav"), &error)) << error;
  }
  /// Ends the recording and reads it back.
  WavData Heard(const std::string& inName) {
    std::string error;
    EXPECT_TRUE(audio->FinishRecording(&error)) << error;
    WavData wav = ReadWav(folder / (inName + ".wav"));
    EXPECT_TRUE(wav.error.empty()) << wav.error;
    return wav;
  }
  /// The frame at which the mixer is now: where a sound asked for in the coming frame begins.
  int64_t MixedFrames() const { return audio->Mixer().FramesMixed(); }

  /// The first frame at which two recordings differ by more than inTolerance steps (-1: never).
  static int64_t FirstDifference(const WavData& inA, const WavData& inB, int inTolerance = 0) {
    const int64_t n = std::min(inA.Frames(), inB.Frames()) * 2;
    for (int64_t i = 0; i < n; ++i) {
      if (std::abs(inA.samples[static_cast<size_t>(i)] - inB.samples[static_cast<size_t>(i)]) > inTolerance) return i / 2;
    }
    return -1;
  }

  fs::path folder;
  tt::AudioSystem* audio = nullptr;
  Volumes savedVolumes{};
};

// A first-generation bubble big enough to split (splitting pops are the ones that make a sound),
// old enough for a finger, inside the display: the first found, or null.
Bubble* PoppableBubble() {
  GameManager* gm = GameManager::Instance.Get();
  if (gm == nullptr) return nullptr;
  for (const tt::Ref<tt::GameObject>& ref : gm->_ActiveBubbles) {
    tt::GameObject* go = ref.Get();
    Bubble* b = go != nullptr ? go->GetComponent<Bubble>() : nullptr;
    if (b == nullptr || b->IsPopped || b->Phase != 0 || go->GetTransform().LocalScale().x <= 3.5f) continue;
    if (tt::Time::Now() - b->_SpawnTime < 1.2f) continue;
    const tt::Vec3 p = tt::Camera::Main()->WorldToScreenPoint(go->GetTransform().Position());
    if (p.x < 150 || p.x > 930 || p.y < 500 || p.y > 1700) continue;
    return b;
  }
  return nullptr;
}

TEST_F(SoundTest, ABubblePoppedUnderAFingerIsHeardWithinOneBuffer) {
  // The same play twice: a finger blows bubbles from the bubble strip, and the second time a finger
  // pops one of them.
  const auto blowBubbles = [this] {
    RunSeconds(0.5);
    ASSERT_TRUE(FingerDownOn(2, "FlipZone"));
    RunSeconds(0.4);
    FingerUp(2);
    RunSeconds(1.5);
  };
  Start({0.5f, 0.7f}, "untouched");
  blowBubbles();
  const int64_t frames = MixedFrames();
  RunSeconds(0.5);
  const WavData untouched = Heard("untouched");

  Start({0.5f, 0.7f}, "popped");
  blowBubbles();
  ASSERT_EQ(MixedFrames(), frames);
  Bubble* bubble = PoppableBubble();
  ASSERT_NE(bubble, nullptr) << "no bubble to pop two seconds in";
  FingerDown(1, bubble->GetTransform().Position());
  const int64_t popAt = MixedFrames();
  RunFrames(1);
  ASSERT_TRUE(bubble->IsPopped) << "the finger did not pop the bubble";
  FingerUp(1);
  RunSeconds(0.5);
  const WavData popped = Heard("popped");

  const int64_t heardAt = FirstDifference(untouched, popped, kAudible);
  ASSERT_GE(heardAt, 0) << "the pop was not heard";
  EXPECT_GE(heardAt, popAt) << "something changed before the pop";
  EXPECT_LT(heardAt, popAt + kBuffer) << "the pop was heard " << (heardAt - popAt) << " frames after it happened";
}

// The sounds are made in the background while the toy starts: the first run in this process starts
// while they are being made, the second when every one of them is long finished. A child hears the
// same either way, sample for sample. (Whether a sound that is not made yet waits for its samples is
// checked where it can be forced, with a sound held back on purpose, in the engine's audio tests.)
TEST_F(SoundTest, TheFirstMomentsSoundTheSameWhileTheSoundsAreStillBeingMade) {
  const auto play = [this](const std::string& inName) {
    Start({0.6f, 0.7f}, inName);
    // Balls from the very first frame (they knock), bubbles popping, then the music at 2.5 s.
    EXPECT_TRUE(FingerDownOn(1, "Red"));
    RunSeconds(0.8);
    FingerUp(1);
    EXPECT_TRUE(FingerDownOn(2, "FlipZone"));
    RunSeconds(0.5);
    FingerUp(2);
    RunSeconds(2.2);
    return Heard(inName);
  };
  const WavData early = play("early");
  const WavData late = play("late");
  ASSERT_EQ(early.Frames(), late.Frames());
  EXPECT_GT(early.Rms(), 0.01) << "hardly anything was heard";
  EXPECT_EQ(FirstDifference(early, late), -1);
}

struct KnockCase {
  const char* what;
  float height;     // of the ball's lowest point above the floor, world units
  float downSpeed;  // world units per second
  bool heard;
};

class KnockTest : public SoundTest, public ::testing::WithParamInterface<KnockCase> {};

// On the number screen, with the music off, nothing plays until something is touched: a ball that
// falls onto the floor there knocks if it lands hard, and lands silently when it is set down softly.
TEST_P(KnockTest, ABallLandingHardKnocksAndASoftTouchIsSilent) {
  const KnockCase c = GetParam();
  Start({0.f, 0.7f}, "knock");
  GoToScreen(3);
  RunSeconds(1.0);
  const int64_t quietFrom = MixedFrames();
  RunSeconds(0.5);
  const tt::GameObject* floor = Find("FloorWall");
  ASSERT_NE(floor, nullptr);
  const float floorTop = floor->GetTransform().Position().y + 2.f;  // the floor slab is 4 units thick
  GameManager* gm = GameManager::Instance.Get();
  // Balls play in the plane of the screen's spawn areas.
  const tt::GameObject* strip = Find("RandomBalls");
  const tt::Vec3 above{floor->GetTransform().Position().x, floorTop + 40.f,
                       strip != nullptr ? strip->GetTransform().Position().z : floor->GetTransform().Position().z};
  gm->SpawnBall(above, BallColor::Red, {0, 0, 0});
  ASSERT_FALSE(gm->_ActiveBalls.empty());
  tt::GameObject* ball = gm->_ActiveBalls.back().Get();
  ASSERT_NE(ball, nullptr);
  const float radius = ball->GetTransform().LocalScale().x * 0.5f;
  ball->GetTransform().SetPosition({above.x, floorTop + radius + c.height, ball->GetTransform().Position().z});
  auto* body = ball->GetComponent<tt::Rigidbody>();
  ASSERT_NE(body, nullptr);
  body->SetVelocity({0, -c.downSpeed, 0});
  const int64_t droppedAt = MixedFrames();
  RunSeconds(1.0);
  const WavData wav = Heard("knock");

  EXPECT_EQ(wav.Peak(quietFrom, droppedAt), 0) << "the number screen is not quiet before the ball lands";
  if (c.heard) {
    EXPECT_GT(wav.Peak(droppedAt), 10 * kAudible) << c.what << ": the knock was not heard";
  } else {
    EXPECT_EQ(wav.Peak(droppedAt), 0) << c.what << ": a soft touch made a sound";
  }
}

// Gravity is 180 units/s², so the speed at the floor is sqrt(v² + 2 × 180 × height); the knock
// needs more than 20.
INSTANTIATE_TEST_SUITE_P(Cases, KnockTest,
                         ::testing::Values(KnockCase{"thrown down from high up", 20.f, 60.f, true},
                                           KnockCase{"dropped from a little height", 3.f, 0.f, true},
                                           KnockCase{"set down just above the floor", 0.2f, 0.f, false},
                                           KnockCase{"lowered slowly onto the floor", 0.5f, 2.f, false}),
                         [](const auto& inInfo) { return std::to_string(inInfo.index); });

struct VolumeCase {
  const char* what;
  Volumes loud;
  Volumes quiet;
  float scale;  // quiet = loud × scale, sample for sample
};

class VolumeTest : public SoundTest, public ::testing::WithParamInterface<VolumeCase> {
 protected:
  /// A few seconds of a child's play on the first screen: bubbles blown from the bottom strip, a
  /// finger resting on the red strip so balls stream and knock, and the music from 2.5 s on.
  WavData PlayWith(Volumes inVolumes, const std::string& inName) {
    Start(inVolumes, inName);
    RunSeconds(0.5);
    EXPECT_TRUE(FingerDownOn(1, "FlipZone"));
    RunSeconds(0.5);
    FingerUp(1);
    EXPECT_TRUE(FingerDownOn(2, "Red"));
    RunSeconds(1.0);
    FingerUp(2);
    RunSeconds(2.0);
    return Heard(inName);
  }
};

// The settings change only how loud things are, never what happens: the quieter run is the louder
// one scaled, to the rounding of the 16-bit samples.
TEST_P(VolumeTest, TheVolumeSettingsScaleWhatIsHeard) {
  const VolumeCase c = GetParam();
  const WavData loud = PlayWith(c.loud, "loud");
  const WavData quiet = PlayWith(c.quiet, "quiet");
  ASSERT_EQ(loud.Frames(), quiet.Frames());
  EXPECT_GT(loud.Rms(), 0.01) << c.what << ": hardly anything was heard";
  int64_t off = 0;
  for (size_t i = 0; i < loud.samples.size(); ++i) {
    if (std::abs(quiet.samples[i] - loud.samples[i] * c.scale) > 1.f) ++off;
  }
  EXPECT_EQ(off, 0) << c.what << ": samples not scaled by " << c.scale;
  EXPECT_NEAR(quiet.Rms() / loud.Rms(), c.scale, 0.01) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, VolumeTest,
                         ::testing::Values(VolumeCase{"music alone", {0.8f, 0.f}, {0.4f, 0.f}, 0.5f},
                                           VolumeCase{"effects alone", {0.f, 0.6f}, {0.f, 0.15f}, 0.25f},
                                           VolumeCase{"both", {0.6f, 0.6f}, {0.3f, 0.3f}, 0.5f}),
                         [](const auto& inInfo) { return std::to_string(inInfo.index); });

// Everything at full volume: the music, and 32 pops at once on top of it. The limiter holds the
// peak at its ceiling, below full scale, where a plain sum would have gone far over.
TEST_F(SoundTest, ThirtyTwoVoicesAtFullVolumeDoNotClip) {
  Start({1.f, 1.f}, "full");
  RunSeconds(3.0);  // the music has started
  GlobalSounds* sounds = GlobalSounds::Instance.Get();
  ASSERT_NE(sounds, nullptr);
  const tt::AudioClipPtr pop = content::SoundBank::Get().pop;
  const tt::AudioClipPtr knock = content::SoundBank::Get().knock;
  for (int i = 0; i < 32; ++i) sounds->PlayClip(i % 2 == 0 ? pop : knock, 1.f, 0.8f + 0.02f * static_cast<float>(i));
  const int64_t burstAt = MixedFrames();
  RunFrames(1);
  EXPECT_LT(audio->Mixer().LimiterGain(), 0.5f) << "32 voices should have summed far above full scale";
  RunSeconds(1.0);
  const WavData wav = Heard("full");
  EXPECT_LT(wav.Peak(), 32767);
  EXPECT_LE(wav.Peak(), static_cast<int>(tt::AudioMixer::kCeiling * 32767.f + 1.f));
  EXPECT_GT(wav.Peak(burstAt, burstAt + kRate / 10), static_cast<int>(tt::AudioMixer::kCeiling * 32767.f) - 2)
      << "the burst should be loud";
}

// Every act of a child is heard at once: the same play twice, once with a finger on a toy and once
// without, differ first within one buffer of the frame in which the act happens (a ball or bubble
// appears, a flipper swings up, the wheel is flicked, the cube turns).
struct ActCase {
  const char* what;
  int screen;
  const char* target;  // where the finger goes down and stays
  enum Act { Spawns, FlipperUp, FirstFrame, CubeTurns } act;
};

class ActHeardTest : public SoundTest, public ::testing::WithParamInterface<ActCase> {
 protected:
  /// Whether the act has happened, judged after a frame.
  bool Happened(const ActCase& inCase, size_t inMadeBefore) {
    switch (inCase.act) {
      case ActCase::Spawns:
        return Counted().size() + BubblesInPlay().size() != inMadeBefore;
      case ActCase::FlipperUp:
        for (const char* name : {"LeftFlipper", "RightFlipper"}) {
          const tt::GameObject* bat = Find(name);
          const Flipper* flipper = bat != nullptr ? bat->GetComponentInChildren<Flipper>() : nullptr;
          if (flipper != nullptr && flipper->IsPressed()) return true;
        }
        return false;
      case ActCase::FirstFrame:
        return true;
      case ActCase::CubeTurns: {
        const tt::GameObject* cube = Find("NumberCube");
        const NumberBox* box = cube != nullptr ? cube->GetComponent<NumberBox>() : nullptr;
        return box != nullptr && box->_IsBusy;
      }
    }
    return false;
  }
};

TEST_P(ActHeardTest, IsHeardWithinOneBufferOfTheAct) {
  const ActCase c = GetParam();
  constexpr int kFrames = 45;
  // Music off: only the toys are heard.
  Start({0.f, 0.7f}, "untouched");
  GoToScreen(c.screen);
  RunSeconds(0.5);
  RunFrames(kFrames);
  const WavData untouched = Heard("untouched");

  Start({0.f, 0.7f}, "touched");
  GoToScreen(c.screen);
  RunSeconds(0.5);
  ASSERT_TRUE(FingerDownOn(1, c.target)) << c.target;
  const size_t madeBefore = Counted().size() + BubblesInPlay().size();
  int64_t actAt = -1;
  for (int i = 0; i < kFrames; ++i) {
    const int64_t before = MixedFrames();
    RunFrames(1);
    if (actAt < 0 && Happened(c, madeBefore)) actAt = before;
  }
  FingerUp(1);
  const WavData touched = Heard("touched");
  ASSERT_GE(actAt, 0) << c.what << ": the act did not happen";

  const int64_t heardAt = FirstDifference(untouched, touched, kAudible);
  ASSERT_GE(heardAt, 0) << c.what << " was not heard";
  EXPECT_GE(heardAt, actAt) << c.what << ": something was heard before the act";
  EXPECT_LT(heardAt, actAt + kBuffer) << c.what << " was heard " << (heardAt - actAt) << " frames after it happened";
}

INSTANTIATE_TEST_SUITE_P(
    Acts, ActHeardTest,
    ::testing::Values(ActCase{"a red ball appearing", 0, "Red", ActCase::Spawns},
                      ActCase{"a ball of any colour appearing", 3, "RandomBalls", ActCase::Spawns},
                      ActCase{"a bubble blown", 1, "BubbleZone", ActCase::Spawns},
                      ActCase{"a comet blown", 2, "CometZone", ActCase::Spawns},
                      ActCase{"a sun beam blown", 2, "SunBeamZone", ActCase::Spawns},
                      ActCase{"a flipper swinging up", 5, "LeftFlipperArea", ActCase::FlipperUp},
                      ActCase{"the wheel flicked", 6, "Wheel", ActCase::FirstFrame},
                      ActCase{"the cube turning to a new number", 3, "NumberCube", ActCase::CubeTurns}),
    [](const auto& inInfo) { return std::to_string(inInfo.index); });

}  // namespace
}  // namespace tiltopia::test
