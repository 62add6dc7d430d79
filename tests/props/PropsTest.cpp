// Sprite animation (passes, endless play, the frame callback, Play during a play), the chomping
// creature (speed limit, yum sound) and the day/night switch (lights, bulb sprite, sounds).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Light.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/SpriteWidget.h"
#include "props/LightingManager.h"
#include "props/PacDude.h"
#include "props/SpriteAnimation.h"
#include "tests/support/PlayFixture.h"

namespace tiltopia::test {
namespace {

// Shared by the sprite animation, creature and lighting tests: it builds and starts the scene,
// then lets one second pass before a test adds its own objects. The helpers hand out references to
// components owned by the scene, so these are good only while their objects exist.
class PropsTest : public PlayFixture {
 protected:
  void SetUp() override {
    BuildAndStart();
    RunSeconds(1.f);
  }
  // Builds a four-frame animation stepping every 0.1 s. inLoops counts repeats after the first
  // pass: 0 gives one pass, 1 gives two, and -1 runs until stopped. The sprite starts as "none",
  // which lets a test tell "no step taken yet" from the first frame. The fields are set after
  // AddComponent returns, so play on awake depends on the flag being read later than that call.
  SpriteAnimation& MakeAnimation(int inLoops, bool inPlayOnAwake = false) {
    tt::GameObject* go = scene().CreateObject("Anim");
    auto* sprite = go->AddComponent<tt::SpriteRenderer>("none");
    auto* anim = go->AddComponent<SpriteAnimation>();
    anim->_SpriteRenderer = sprite;
    anim->_AnimationClip = {"f0", "f1", "f2", "f3"};
    anim->PlaySpeed = 0.1f;
    anim->NumLoops = inLoops;
    anim->ShouldPlayOnAwake = inPlayOnAwake;
    return *anim;
  }
  static const std::string& Shown(const SpriteAnimation& inAnim) { return inAnim._SpriteRenderer->Sprite(); }
  /// Runs inSeconds and returns the frames seen, one entry per change.
  std::vector<std::string> Watch(const SpriteAnimation& inAnim, float inSeconds) {
    // Sampling once per frame at 60 frames a second gives about six looks per 0.1 s step, so no
    // step is missed. Equal neighbours collapse into one entry, so a rest frame held for a long
    // time still counts once.
    std::vector<std::string> seen;
    const int frames = static_cast<int>(inSeconds * 60.f);
    for (int i = 0; i < frames; ++i) {
      RunFrames(1);
      if (seen.empty() || seen.back() != Shown(inAnim)) seen.push_back(Shown(inAnim));
    }
    return seen;
  }
};

TEST_F(PropsTest, AnimationPassesAndRest) {
  struct Case {
    int loops;
    float watch;
    std::vector<std::string> seen;
    bool stillPlaying;
  };
  // The last frame of the last pass is replaced by the rest frame in the same step.
  const Case cases[] = {
      {0, 1.f, {"f0", "f1", "f2", "f0"}, false},
      {1, 1.5f, {"f0", "f1", "f2", "f3", "f0", "f1", "f2", "f0"}, false},
      {-1,
       1.95f,
       {"f0", "f1", "f2", "f3", "f0", "f1", "f2", "f3", "f0", "f1",
        "f2", "f3", "f0", "f1", "f2", "f3", "f0", "f1", "f2", "f3"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loops);
    SpriteAnimation& anim = MakeAnimation(c.loops);
    anim.Play();
    EXPECT_EQ(Watch(anim, c.watch), c.seen);
    EXPECT_EQ(anim.IsInvoking("NextFrame"), c.stillPlaying);
    if (!c.stillPlaying) {
      // A finished run leaves both counters at zero, so a later Play starts from the first frame
      // with its full number of passes.
      EXPECT_EQ(anim._CurrentFrame, 0);
      EXPECT_EQ(anim._LoopsExecuted, 0);
    }
    // For the endless case this is a real interruption: f3 is showing and a step is pending, and
    // Stop must both return to f0 and cancel that step. For the finished cases it must change
    // nothing.
    anim.Stop();
    EXPECT_EQ(Shown(anim), "f0");
    EXPECT_FALSE(anim.IsInvoking("NextFrame"));
  }
}

TEST_F(PropsTest, AnimationEndsAfterItsLastPass) {
  SpriteAnimation& anim = MakeAnimation(1);
  anim.Play();
  // Eight steps 0.1 s apart: the last at 0.7 s.
  RunSeconds(0.65f);
  // Seven steps have run by now, the latest at 0.6 s, so the eighth must still be pending.
  EXPECT_TRUE(anim.IsInvoking("NextFrame"));
  RunSeconds(0.1f);
  EXPECT_FALSE(anim.IsInvoking("NextFrame"));
}

TEST_F(PropsTest, FrameCallbackRunsEveryPassJustBeforeItsFrame) {
  // Two loops make three passes, hence three calls for a frame within the clip. Frame 3 is still
  // called in the last pass, although the rest frame is shown in its place, and the closing return
  // to f0 does not count as a fourth call for frame 0. Numbers outside the clip, -1 and 9, are
  // never reached.
  const struct {
    int frame;
    int expectedCalls;
  } cases[] = {{3, 3}, {0, 3}, {-1, 0}, {9, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    SpriteAnimation& anim = MakeAnimation(2);
    std::vector<std::string> shownAtCall;
    // The callback holds references to this iteration's locals. The twelve steps end at 1.1 s,
    // within the 2 s run below, so it is not called after they are gone.
    anim.SetSoundEffectDelegate([&] { shownAtCall.push_back(Shown(anim)); }, c.frame);
    anim.Play();
    RunSeconds(2.f);
    EXPECT_EQ(static_cast<int>(shownAtCall.size()), c.expectedCalls);
    if (c.frame == 3) {
      for (const auto& s : shownAtCall) EXPECT_EQ(s, "f2");
    }
  }
}

TEST_F(PropsTest, PlayDuringAPlayContinues) {
  SpriteAnimation& anim = MakeAnimation(1);
  anim.Play();
  RunSeconds(0.45f);  // second pass begun: f0 f1 f2 f3 f0 shown
  EXPECT_EQ(anim._LoopsExecuted, 1);
  EXPECT_EQ(Shown(anim), "f0");
  // The next step was due at 0.5 s. Playing again at 0.45 s brings it forward to the very next
  // frame, yet keeps the current frame and the pass count, so f1 follows instead of a restart at
  // f0.
  anim.Play();
  RunFrames(1);
  EXPECT_EQ(Shown(anim), "f1");
  EXPECT_EQ(anim._LoopsExecuted, 1);
  // Unlike Stop, Pause keeps the current picture: half a second, worth five steps, passes without
  // leaving f1.
  anim.Pause();
  RunSeconds(0.5f);
  EXPECT_EQ(Shown(anim), "f1");
}

TEST_F(PropsTest, PlayOnAwakeAndDelayedPlay) {
  SpriteAnimation& awake = MakeAnimation(0, true);
  SpriteAnimation& delayed = MakeAnimation(0);
  delayed.Play(1);
  RunSeconds(0.05f);
  EXPECT_EQ(Shown(awake), "f0");
  EXPECT_EQ(Shown(delayed), "none");
  RunSeconds(1.f);
  EXPECT_EQ(Shown(delayed), "f0");
  // About 1.05 s after the call only the first step has run. A pending second step shows that the
  // play began late, since a four-step pass begun at once would have ended at 0.3 s.
  EXPECT_TRUE(delayed.IsInvoking("NextFrame"));
}

class PacDudeTest : public PropsTest {
 protected:
  // Gravity is off so that only the velocity a test sets moves the body. The munch clip lasts 10 s
  // to outlast the one-second listening loop, while the yum clip is short enough to end between
  // two chews.
  PacDude& MakeDude() {
    tt::GameObject* go = scene().CreateObject("PacDude");
    go->GetTransform().SetLocalPosition(FreePoint(0));
    go->AddComponent<tt::Rigidbody>()->SetUseGravity(false);
    SpriteAnimation& anim = MakeAnimation(-1);
    anim.GetGameObject().GetTransform().SetParent(&go->GetTransform());
    auto* dude = go->AddComponent<PacDude>();
    dude->_SpriteAnimation = &anim;
    tt::GameObject* yum = scene().CreateObject("Yum", go);
    tt::GameObject* munch = scene().CreateObject("Munch", go);
    dude->_YumAudioSource = yum->AddComponent<tt::AudioSource>();
    dude->_MunchAudioSource = munch->AddComponent<tt::AudioSource>();
    dude->_YumAudioSource->clip = TestClip("yum", 0.05f);
    dude->_MunchAudioSource->clip = TestClip("munch", 10.f);
    return *dude;
  }
  static tt::Rigidbody& Body(const PacDude& inDude) {
    return *inDude.GetGameObject().GetComponent<tt::Rigidbody>();
  }
};

TEST_F(PacDudeTest, SpeedIsCappedUnlessDragged) {
  PacDude& dude = MakeDude();
  RunFrames(1);
  Body(dude).SetVelocity({30, 40, 0});
  dude.SetIsDragging(true);
  // Update is called directly so that no physics step can alter the velocity between setting and
  // checking it.
  dude.Update();
  EXPECT_NEAR(Body(dude).Velocity().Magnitude(), 50.f, 1e-3f);
  dude.SetIsDragging(false);
  dude.Update();
  const tt::Vec3 v = Body(dude).Velocity();
  // A speed of 50 is cut to the limit of 25 by scaling both parts by one half, so the direction
  // stays: (30, 40) becomes (15, 20). The later speed of 20 is under the limit and is left as it
  // is.
  EXPECT_NEAR(v.x, 15.f, 1e-3f);
  EXPECT_NEAR(v.y, 20.f, 1e-3f);
  Body(dude).SetVelocity({0, 20, 0});
  dude.Update();
  EXPECT_NEAR(Body(dude).Velocity().y, 20.f, 1e-3f);
}

TEST_F(PacDudeTest, YumPlaysOnTheChewFrameUnlessMunching) {
  for (const bool munching : {false, true}) {
    SCOPED_TRACE(munching ? "munching" : "quiet");
    PacDude& dude = MakeDude();
    SpriteAnimation& anim = *dude._SpriteAnimation;
    if (munching) dude._MunchAudioSource->Play();
    RunFrames(1);  // Start hooks the callback to frame 3
    EXPECT_EQ(anim._FrameToPlaySoundDelegate, 3);
    anim.Play();
    bool yumHeard = false;
    for (int i = 0; i < 60; ++i) {
      RunFrames(1);
      // The result is gathered over all frames because the 0.05 s clip may be long over when the
      // loop ends.
      yumHeard = yumHeard || dude._YumAudioSource->IsPlaying();
    }
    EXPECT_EQ(yumHeard, !munching);
    if (!munching) {
      EXPECT_GE(dude._YumAudioSource->pitch, 1.1f);
      EXPECT_LE(dude._YumAudioSource->pitch, 1.3f);
      EXPECT_GE(dude._YumAudioSource->volume, 0.5f);
      EXPECT_LE(dude._YumAudioSource->volume, 0.8f);
    }
    scene().Destroy(&dude.GetGameObject());
    RunFrames(1);
  }
}

TEST_F(PropsTest, LightsSwitchBetweenDayAndNight) {
  tt::GameObject* sunGO = scene().CreateObject("Sun");
  auto* sun = sunGO->AddComponent<tt::Light>(1.f);
  tt::GameObject* nightGO = scene().CreateObject("NightLight");
  auto* nightLight = nightGO->AddComponent<tt::Light>(0.4f);
  // The overlay's bulb button stands in when the lighting has no bulb of its own.
  auto* bulb = lightBulb->AddComponent<tt::Button>();
  LightingManager& lights = *LightingManager::Instance;
  lights._DayLight = sun;
  lights._ObjectLight = nightLight;
  const tt::AudioClipPtr click = TestClip("click", 0.05f);
  const tt::AudioClipPtr tone = TestClip("tone", 0.05f);
  lights._Clips = {click, tone};
  // The switch clips playing on the global sounds' pool, with their pitches.
  auto heard = [&] {
    std::vector<std::pair<std::string, float>> out;
    for (const auto& ref : GlobalSounds::Instance->_AudioSources) {
      tt::AudioSource* source = ref.Get();
      const bool ours = source != nullptr && (source->clip == click || source->clip == tone);
      if (ours && source->IsPlaying()) out.emplace_back(source->clip->Name(), source->pitch);
    }
    std::sort(out.begin(), out.end());  // pool order says nothing
    RunSeconds(0.2f);  // let them end before the next step
    return out;
  };
  lights.TurnOnLights();  // by day: nothing changes, nothing sounds
  EXPECT_TRUE(lights.IsDaylight);
  EXPECT_TRUE(heard().empty());

  using Heard = std::vector<std::pair<std::string, float>>;
  // "On" here means the lamps: this pair sounds on the change to night, at normal pitch, and the
  // other on the return to day, at 1.5 times the pitch.
  const Heard lightsOn{{"click", 1.f}, {"tone", 1.f}};
  const Heard lightsOff{{"click", 1.5f}, {"tone", 1.5f}};
  struct Step {
    const char* op;
    bool night;
    Heard sound;
  };
  // The steps share one manager and build on each other, starting by day. "off" after the first
  // toggle and "on" after the second ask for the state already reached, so they must be silent;
  // the last two make real changes through the direct calls.
  const Step steps[] = {{"toggle", true, lightsOn}, {"off", true, {}},       {"toggle", false, lightsOff},
                        {"on", false, {}},          {"off", true, lightsOn}, {"on", false, lightsOff}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.op);
    const std::string op = s.op;
    if (op == "toggle") lights.ToggleLights();
    if (op == "on") lights.TurnOnLights();
    if (op == "off") lights.TurnOffLights();
    EXPECT_EQ(lights.IsDaylight, !s.night);
    EXPECT_EQ(!lights.IsDaylight, s.night);
    EXPECT_FLOAT_EQ(sun->intensity, s.night ? lights._NightIntensity : lights._DayIntensity);
    EXPECT_EQ(nightGO->ActiveSelf(), s.night);
    EXPECT_EQ(bulb->spriteName, s.night ? "LightBulb_Lit" : "LightBulb_Dim");
    EXPECT_EQ(heard(), s.sound);
  }
}

TEST_F(PropsTest, LightingStartsByDayWithItsOwnBulb) {
  tt::GameObject* nightGO = scene().CreateObject("NightLight");
  tt::GameObject* ownBulb = scene().CreateObject("Bulb");
  auto* sprite = ownBulb->AddComponent<tt::SpriteWidget>();
  // Present only to show that the overlay's bulb is left alone when the lighting has its own.
  auto* overlayBulb = lightBulb->AddComponent<tt::Button>();
  tt::GameObject* go = scene().CreateObject("Lighting2");
  LightingManager* lights = nullptr;
  {
    tt::BuildScope scope(scene());
    lights = go->AddComponent<LightingManager>();
    lights->_ObjectLight = nightGO->AddComponent<tt::Light>(0.4f);
    lights->_LightBulb = ownBulb;
  }
  // The newest manager takes over as the instance as soon as the build scope closes, before a
  // frame has run.
  EXPECT_EQ(LightingManager::Instance.Get(), lights);
  EXPECT_TRUE(nightGO->ActiveSelf());
  RunFrames(1);  // the night light is put out before the first frame
  EXPECT_FALSE(nightGO->ActiveSelf());
  EXPECT_TRUE(lights->IsDaylight);
  // No clips: the switch is silent and still works; no main light: nothing to dim.
  lights->ToggleLights();
  EXPECT_EQ(sprite->spriteName, "LightBulb_Lit");
  EXPECT_TRUE(overlayBulb->spriteName.empty());
  EXPECT_TRUE(nightGO->ActiveSelf());
}

}  // namespace
}  // namespace tiltopia::test
