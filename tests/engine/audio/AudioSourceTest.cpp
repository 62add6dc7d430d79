// Audio sources over game time: is-playing through delays, ends and stops; the playback position
// with and without a device; loops; sources added at run time and dying with their object.
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "tests/engine/audio/AudioTestKit.h"

namespace tt::test {
namespace {

enum class Start { Play, Delayed, OneShot, Loop };
enum class Then { Nothing, Stop, Deactivate, Disable };

struct PlayingCase {
  const char* name;
  Start start;
  Then then;       // done after the first check
  double checkAt;  // seconds after the request, first check
  bool playingAtCheck;
  double laterAt;  // second check
  bool playingLater;
};

class IsPlayingTest : public AudioFixture, public ::testing::WithParamInterface<PlayingCase> {};

TEST_P(IsPlayingTest, FromTheRequestUntilTheSoundEndsOrStops) {
  const PlayingCase c = GetParam();
  GameObject* go = scene.CreateObject("s");
  AudioSource* s = go->AddComponent<AudioSource>();
  const AudioClipPtr clip = ConstantClip(0.1f, kOutRate / 2);  // 0.5 s
  s->clip = clip;
  switch (c.start) {
    case Start::Play: s->Play(); break;
    case Start::Delayed: s->PlayDelayed(1.f); break;
    case Start::OneShot: s->PlayOneShot(clip); break;
    case Start::Loop:
      s->loop = true;
      s->Play();
      break;
  }
  EXPECT_TRUE(s->IsPlaying()) << "at the request";
  Run(c.checkAt);
  EXPECT_EQ(s->IsPlaying(), c.playingAtCheck) << "first check";
  switch (c.then) {
    case Then::Nothing: break;
    case Then::Stop: s->Stop(); break;
    case Then::Deactivate: go->SetActive(false); break;
    case Then::Disable: s->SetEnabled(false); break;
  }
  Run(c.laterAt - c.checkAt);
  EXPECT_EQ(s->IsPlaying(), c.playingLater) << "second check";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IsPlayingTest,
    ::testing::Values(PlayingCase{"EndsWithItsClip", Start::Play, Then::Nothing, 0.45, true, 0.55, false},
                      PlayingCase{"DelayCountsAsPlaying", Start::Delayed, Then::Nothing, 0.9, true, 1.45, true},
                      PlayingCase{"DelayedEndsAfterDelayPlusClip", Start::Delayed, Then::Nothing, 1.0, true, 1.55,
                                  false},
                      PlayingCase{"StopEndsADelay", Start::Delayed, Then::Stop, 0.5, true, 0.6, false},
                      PlayingCase{"StopEndsAClip", Start::Play, Then::Stop, 0.2, true, 0.25, false},
                      PlayingCase{"OneShotCounts", Start::OneShot, Then::Nothing, 0.45, true, 0.55, false},
                      PlayingCase{"StopEndsOneShots", Start::OneShot, Then::Stop, 0.1, true, 0.15, false},
                      PlayingCase{"LoopKeepsPlaying", Start::Loop, Then::Nothing, 2.0, true, 3.0, true},
                      PlayingCase{"DeactivatingStops", Start::Loop, Then::Deactivate, 0.1, true, 0.2, false},
                      PlayingCase{"DisablingStops", Start::Loop, Then::Disable, 0.1, true, 0.2, false}),
    [](const auto& inInfo) { return std::string(inInfo.param.name); });

// A sound played before its samples are made (a tap in the first moments after start): the mix
// waits for it, so it is heard from its first sample, never as silence or a late start.
TEST_F(AudioFixture, ASoundStillBeingMadePlaysWholeFromItsStart) {
  std::atomic<bool> open{false};
  const AudioClipPtr clip = AudioClip::Deferred("late", kOutRate, 1, kOutRate, [&open](std::span<float> outSamples) {
    while (!open) std::this_thread::yield();
    for (float& s : outSamples) s = 0.25f;
  });
  std::thread opener([&open] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    open = true;
  });
  AudioSource* source = NewSource();
  source->clip = clip;
  source->Play();
  Run(0.1);
  opener.join();
  const std::vector<float> left = Left();
  ASSERT_GT(left.size(), 2000u);
  EXPECT_GT(left[0], 0.f);
  for (size_t i = 0; i < 2000; ++i) ASSERT_FLOAT_EQ(left[i], left[0]) << "sample " << i;
}

TEST_F(AudioFixture, PlayOnAnInactiveOrClipLessSourceDoesNothing) {
  GameObject* go = scene.CreateObject("s");
  AudioSource* s = go->AddComponent<AudioSource>();
  s->Play();  // no clip
  EXPECT_FALSE(s->IsPlaying());
  s->clip = ConstantClip(0.1f, kOutRate);
  go->SetActive(false);
  s->Play();
  s->PlayOneShot(s->clip);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioFixture, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
  GameObject* go = scene.CreateObject("s");
  go->SetActive(false);
  AudioSource* s = go->AddComponent<AudioSource>();
  s->clip = ConstantClip(0.1f, kOutRate);
  s->playOnAwake = true;
  EXPECT_FALSE(s->IsPlaying());
  go->SetActive(true);
  EXPECT_TRUE(s->IsPlaying());
}

// The position follows game time: output frames = time × 48000 (fraction carried), clip samples =
// frames × 44100 / 48000 at pitch 1.
TEST_F(AudioFixture, TimeSamplesFollowGameTimeWhateverTheFrameRate) {
  const double deltas[] = {1.0 / 60, 1.0 / 144, 1.0 / 30, 0.0137};
  for (double delta : deltas) {
    Scene local("rate");
    AudioSystem sys{AudioSystemDef{.useDevice = false, .rate = kOutRate, .blockFrames = kBlock}};
    AudioSource* s = local.CreateObject("s")->AddComponent<AudioSource>();
    s->clip = ToneClip(440, 30.0);
    s->Play();
    double t = 0.0;
    for (int i = 0; t + delta <= 20.0; ++i) {
      sys.EndFrame(local, static_cast<float>(delta));
      t += static_cast<float>(delta);
    }
    const double expected = std::floor(t * kOutRate) * 44100.0 / kOutRate;
    EXPECT_NEAR(s->TimeSamples(), expected, 2.0) << "frame delta " << delta;
  }
}

TEST_F(AudioFixture, TimeSamplesAdvanceIdenticallyWithAndWithoutADevice) {
  Scene withScene("with");
  Scene withoutScene("without");
  // The first system uses the sound card if this machine has one; the second never does.
  AudioSystem with{AudioSystemDef{.useDevice = true, .rate = kOutRate, .blockFrames = kBlock}};
  AudioSystem without{AudioSystemDef{.useDevice = false, .rate = kOutRate, .blockFrames = kBlock}};
  // Capturing makes the first one mix its samples even where there is no sound card; the second
  // only moves its sources on.
  with.Mixer().SetCapture(true);
  auto make = [](Scene& inScene) {
    AudioSource* s = inScene.CreateObject("music")->AddComponent<AudioSource>();
    s->clip = ToneClip(330, 1.3);
    s->loop = true;
    s->volume = 0.f;  // keep a real device quiet
    s->Play();
    AudioSource* e = inScene.CreateObject("effect")->AddComponent<AudioSource>();
    e->clip = ToneClip(550, 0.4);
    e->volume = 0.f;
    e->pitch = 1.3f;
    e->PlayDelayed(0.75f);
    return std::pair{s, e};
  };
  auto [music1, effect1] = make(withScene);
  auto [music2, effect2] = make(withoutScene);
  for (int frame = 0; frame < 240; ++frame) {
    const float delta = frame % 3 == 0 ? 1.f / 50 : 1.f / 60;
    with.EndFrame(withScene, delta);
    without.EndFrame(withoutScene, delta);
    ASSERT_EQ(music1->TimeSamples(), music2->TimeSamples()) << "frame " << frame;
    ASSERT_EQ(effect1->TimeSamples(), effect2->TimeSamples()) << "frame " << frame;
    ASSERT_EQ(effect1->IsPlaying(), effect2->IsPlaying()) << "frame " << frame;
  }
  EXPECT_GT(music2->TimeSamples(), 0);
}

TEST_F(AudioFixture, LoopWrapsToTheStartWithoutAGap) {
  AudioSource* s = NewSource();
  s->clip = ConstantClip(0.25f, 1200);
  s->loop = true;
  s->Play();
  system.EndFrame(scene, 0.0625f);  // 3000 frames: two and a half passes
  EXPECT_EQ(s->TimeSamples(), 600);
  for (float v : Left()) ASSERT_NEAR(v, 0.25f, 1e-6f) << "a gap in the loop";
  EXPECT_TRUE(s->IsPlaying());
}

TEST_F(AudioFixture, SetTimeSamplesMovesThePositionAndPlayStartsThere) {
  AudioSource* s = NewSource();
  s->clip = ConstantClip(0.1f, kOutRate);  // 1 s at the output rate
  s->SetTimeSamples(36000);
  s->Play();
  Run(0.2);
  EXPECT_TRUE(s->IsPlaying());
  Run(0.1);
  EXPECT_FALSE(s->IsPlaying());  // 0.25 s were left
  EXPECT_EQ(s->TimeSamples(), 0);
  s->Play();
  Run(0.5);
  s->SetTimeSamples(1 << 30);  // clamped into the clip: it ends at once
  EXPECT_EQ(s->TimeSamples(), kOutRate - 1);
  Run(1.0 / 60);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioFixture, PlayOnAPlayingSourceRestartsFromTheStart) {
  AudioSource* s = NewSource();
  s->clip = ConstantClip(0.1f, kOutRate);
  s->Play();
  Run(0.5);
  EXPECT_GT(s->TimeSamples(), 20000);
  s->Play();
  EXPECT_EQ(s->TimeSamples(), 0);
}

TEST_F(AudioFixture, SourcesAddedAtRunTimeMixAndDieWithTheirObject) {
  Engine engine;  // the real frame order: destruction is flushed before the mix
  Scene& live = engine.GetScene();
  AudioSystem& sys = engine.Add(std::make_unique<AudioSystem>(
      AudioSystemDef{.useDevice = false, .rate = kOutRate, .blockFrames = kBlock}));
  sys.Mixer().SetCapture(true);
  GameObject* go = live.CreateObject("ball");
  engine.Frame(1.0 / 60);
  AudioSource* s = go->AddComponent<AudioSource>();
  s->loop = true;
  s->clip = ConstantClip(0.3f, 100);
  s->Play();
  engine.Frame(1.0 / 60);
  EXPECT_NEAR(sys.Mixer().Captured().back(), 0.3f, 1e-6f);
  live.Destroy(go);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(sys.Mixer().LastBlock().back(), 0.f);
  EXPECT_EQ(sys.Mixer().LastBlock().front(), 0.f);
}

TEST_F(AudioFixture, OnlyTheGivenScenesSourcesAdvance) {
  Scene other("other");
  AudioSource* mine = NewSource();
  AudioSource* theirs = other.CreateObject("s")->AddComponent<AudioSource>();
  mine->clip = theirs->clip = ConstantClip(0.1f, kOutRate);
  mine->Play();
  theirs->Play();
  Run(0.1);
  EXPECT_GT(mine->TimeSamples(), 0);
  EXPECT_EQ(theirs->TimeSamples(), 0);
}

// The mixer is handed the sounding sources in the order they were made, whatever order their sounds
// started in; a source drops out when it falls silent and comes back when it plays again.
TEST_F(AudioFixture, PlayingSourcesAreCollectedInCreationOrder) {
  AudioSource* a = NewSource("a");
  AudioSource* b = NewSource("b");
  AudioSource* c = NewSource("c");
  const AudioClipPtr longClip = ConstantClip(0.1f, kOutRate);   // 1 s
  const AudioClipPtr shortClip = ConstantClip(0.1f, kOutRate / 10);  // 0.1 s
  a->clip = b->clip = c->clip = longClip;
  auto collected = [&] {
    std::vector<AudioSource*> out;
    AudioSource::CollectPlaying(scene, out);
    std::string names;
    for (const AudioSource* s : out) names += s->GetGameObject().Name();
    return names;
  };
  EXPECT_EQ(collected(), "");
  c->Play();
  a->PlayOneShot(shortClip);
  b->PlayDelayed(0.5f);
  EXPECT_EQ(collected(), "abc");
  Run(0.2);  // a's one-shot has ended
  EXPECT_EQ(collected(), "bc");
  a->Play();
  b->Stop();
  EXPECT_EQ(collected(), "ac");
  c->GetGameObject().SetActive(false);
  EXPECT_EQ(collected(), "a");
  b->Play();
  scene.Destroy(&a->GetGameObject());
  EXPECT_EQ(collected(), "b");
}

}  // namespace
}  // namespace tt::test
