// The sound pool (growth, round robin, the missing-clip diagnostic) and the music volume.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/PlayFixture.h"

namespace tiltopia::test {
namespace {

/// A clip of samples that are all 1, so a source's mixed level is exactly its gain.
tt::AudioClipPtr Flat(float inSeconds) {
  // One channel at 8000 samples a second: 5 s makes 40000 samples, 0.05 s makes 400.
  return tt::AudioClip::FromSamples("flat", std::vector<float>(static_cast<size_t>(8000 * inSeconds), 1.f), 1,
                                    8000);
}
// Mixes 8 stereo frames at 48000 Hz straight from the source, without the engine, and returns the
// first sample. The block starts at zero, so a source that writes nothing reads as 0.
float Level(tt::AudioSource& inSource, float inListener) {
  float block[16] = {};
  inSource.MixBlock(block, 8, 48000, inListener);
  return block[0];
}

// Runs against the started play scene, so the pool's next index is wherever the start-up sounds
// left it; tests read it instead of assuming 0.
class GlobalSoundsTest : public PlayFixture {
 protected:
  void SetUp() override {
    BuildAndStart();
    RunSeconds(1.5f);  // the start-up splash and its sounds are over
    sounds = GlobalSounds::Instance.Get();
    // A fatal failure in SetUp skips the test body, which is why the tests use sounds without
    // checking it.
    ASSERT_NE(sounds, nullptr);
  }
  // Finds a source by address; -1 for one outside the pool, which can never equal an expected
  // index.
  int IndexOf(const tt::AudioSource* inSource) const {
    for (size_t i = 0; i < sounds->_AudioSources.size(); ++i) {
      if (sounds->_AudioSources[i].Get() == inSource) return static_cast<int>(i);
    }
    return -1;
  }
  GlobalSounds* sounds = nullptr;
};

TEST_F(GlobalSoundsTest, StartsWithEightQuietSourcesOnItsOwnObject) {
  ASSERT_EQ(sounds->_AudioSources.size(), 8u);
  for (const auto& s : sounds->_AudioSources) {
    ASSERT_TRUE(s);
    EXPECT_EQ(&s->GetGameObject(), &sounds->GetGameObject());
    EXPECT_FALSE(s->playOnAwake);
    EXPECT_FALSE(s->IsPlaying());
  }
  // The effects volume is applied through the listener, so the music source has to ignore the
  // listener to keep its own level.
  EXPECT_TRUE(sounds->Music->ignoreListenerVolume);
  EXPECT_FLOAT_EQ(sounds->Music->volume, GlobalSounds::MusicVolume);
}

TEST_F(GlobalSoundsTest, PoolGrowsOnlyWhenEverySourceIsBusy) {
  // No frame runs between the plays below, so none of these sounds can end before the last one
  // starts.
  const tt::AudioClipPtr clip = Flat(5.f);
  // The rows share one pool, which keeps what it has grown, so they must stay in rising order.
  // Eight sounds fit the first eight sources; the ninth adds one, and twelve end with twelve.
  const struct {
    int overlapping;
    size_t poolSize;
  } cases[] = {{8, 8}, {9, 9}, {10, 10}, {12, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.overlapping);
    std::vector<const tt::AudioSource*> used;
    for (int i = 0; i < c.overlapping; ++i) {
      tt::AudioSource* s = sounds->PlayClip(clip, 0.5f, 1.2f);
      ASSERT_NE(s, nullptr);
      for (const auto* u : used) EXPECT_NE(u, s);  // never cuts a sound off
      used.push_back(s);
      // Back at zero after every call, including those that had to grow the pool.
      EXPECT_EQ(sounds->_RecursionCounter, 0);
    }
    EXPECT_EQ(sounds->_AudioSources.size(), c.poolSize);
    // Frees every source for the next row without shrinking the pool.
    for (const auto& s : sounds->_AudioSources) s->Stop();
  }
}

TEST_F(GlobalSoundsTest, AfterSilenceTheNextSoundUsesTheEntryAfterTheLastOne) {
  const tt::AudioClipPtr shortClip = Flat(0.05f);
  const int start = sounds->_AudioSourceIndex;
  // The modulo holds because three sounds do not grow the pool of eight. From a start of 6 they
  // take 6, 7 and 0; the sound after the pause then takes 1 and leaves the index at 2.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(IndexOf(sounds->PlayClip(shortClip)), (start + i) % 8);
  // Far longer than the 0.05 s clip, so all the sources are idle again, yet the search goes on
  // from the index and does not return to the first source.
  RunSeconds(1.f);
  tt::AudioSource* s = sounds->PlayClip(shortClip);
  EXPECT_EQ(IndexOf(s), (start + 3) % 8);
  EXPECT_EQ(sounds->_AudioSourceIndex, (start + 4) % 8);
}

TEST_F(GlobalSoundsTest, PlaysWithTheGivenVolumePitchAndDelay) {
  const tt::AudioClipPtr clip = Flat(1.f);
  tt::AudioSource* s = sounds->PlayClip(clip, 0.3f, 0.7f, 0.5f);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->clip, clip);
  EXPECT_FLOAT_EQ(s->volume, 0.3f);
  EXPECT_FLOAT_EQ(s->pitch, 0.7f);
  EXPECT_TRUE(s->IsPlaying());  // a pending start counts as playing
  // At 0.4 s the 0.5 s delay is still running and no sample has been consumed; at 0.6 s the clip
  // is under way.
  RunSeconds(0.4f);
  EXPECT_EQ(s->TimeSamples(), 0);
  RunSeconds(0.2f);
  EXPECT_GT(s->TimeSamples(), 0);
  // The short forms.
  tt::AudioSource* plain = sounds->PlayClip(clip);
  EXPECT_FLOAT_EQ(plain->volume, 1.f);
  EXPECT_FLOAT_EQ(plain->pitch, 1.f);
}

TEST_F(GlobalSoundsTest, AMissingClipIsReportedAndChangesNothing) {
  // A normal play first; the index and the log are then taken fresh, so the checks below see only
  // what the null clip does.
  sounds->PlayClip(Flat(1.f));
  const int index = sounds->_AudioSourceIndex;
  logLines.clear();
  EXPECT_EQ(sounds->PlayClip(nullptr, 1.f, 1.f, 0.f), nullptr);
  EXPECT_TRUE(Logged("GlobalSounds.PlayClip()   inClip is null!"));
  EXPECT_EQ(logLines.size(), 1u);
  EXPECT_EQ(sounds->_AudioSourceIndex, index);
  EXPECT_EQ(sounds->_AudioSources.size(), 8u);
}

TEST_F(GlobalSoundsTest, MuteAndUnmuteFollowTheCurrentMusicVolume) {
  tt::AudioSource& music = *sounds->Music;
  sounds->SetMusicVolume(0.8f);
  EXPECT_FLOAT_EQ(GlobalSounds::MusicVolume, 0.8f);
  EXPECT_FLOAT_EQ(music.volume, 0.8f);
  // Muting silences the source only; the chosen volume stays in MusicVolume for unmuting to
  // restore.
  sounds->MuteMusic();
  EXPECT_FLOAT_EQ(music.volume, 0.f);
  sounds->SetMusicVolume(0.3f);
  sounds->MuteMusic();  // muted again after the change, as a screen with its own track would
  // Brings back 0.3, the volume set last, not the 0.8 that was in force at the first mute.
  sounds->UnmuteMusic();
  EXPECT_FLOAT_EQ(music.volume, 0.3f);
}

TEST_F(GlobalSoundsTest, TheEffectsVolumeLeavesTheMusicAlone) {
  tt::AudioSource& music = *sounds->Music;
  music.clip = Flat(2.f);
  sounds->SetMusicVolume(0.6f);
  sounds->StartMusic();
  EXPECT_TRUE(music.IsPlaying());
  tt::AudioSource* effect = sounds->PlayClip(Flat(2.f), 0.5f);
  // With samples of 1 the level is the source's volume, 0.6, and it stays so when the listener
  // drops to 0.2. The effect is scaled by both: 0.5 * 0.2 = 0.1.
  EXPECT_NEAR(Level(music, 1.f), 0.6f, 1e-5f);
  EXPECT_NEAR(Level(music, 0.2f), 0.6f, 1e-5f);
  EXPECT_NEAR(Level(*effect, 0.2f), 0.1f, 1e-5f);
}

}  // namespace
}  // namespace tiltopia::test
