// A steady frame of the sound system allocates nothing on the heap: the mix buffer, the source
// list and the voices are all reserved up front. Counted by the allocation counter this test program
// links.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/audio/SoundSynth.h"
#include "tests/engine/audio/AudioTestKit.h"
#include "tests/support/AllocationCounter.h"

namespace tt::test {
namespace {

class SteadyFrameTest : public ::testing::TestWithParam<bool> {};

// With and without a recording to a file: the recorder converts each block in a buffer made when
// the file was opened.
TEST_P(SteadyFrameTest, MixingPlayingSourcesAllocatesNothing) {
  const bool recording = GetParam();
  Scene scene("steady");
  AudioSystem sys{AudioSystemDef{.useDevice = false, .rate = kOutRate, .blockFrames = kBlock}};
  const std::filesystem::path wav =
      std::filesystem::temp_directory_path() / ("steady_frame_" + std::to_string(::getpid()) + ".wav");
  if (recording) {
    ASSERT_TRUE(sys.StartRecording(wav, nullptr));
  }
  const AudioClipPtr tone = ToneClip(440, 0.3);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 24; ++i) {
    AudioSource* s = scene.CreateObject("s")->AddComponent<AudioSource>();
    s->clip = tone;
    s->loop = i % 2 == 0;
    s->pitch = 0.5f + 0.1f * static_cast<float>(i);
    s->Play();
    sources.push_back(s);
  }
  sys.EndFrame(scene, 1.f / 60);  // warm-up
  const long before = support::AllocationCount();
  for (int frame = 0; frame < 120; ++frame) {
    // Game code plays, stops and fires one-shots during the frame, as the toys do.
    sources[static_cast<size_t>(frame % 24)]->PlayOneShot(tone, 0.5f);
    if (frame % 7 == 0) sources[static_cast<size_t>(frame % 24)]->Stop();
    if (frame % 5 == 0) sources[static_cast<size_t>((frame + 3) % 24)]->PlayDelayed(0.1f);
    sys.EndFrame(scene, frame % 2 == 0 ? 1.f / 60 : 1.f / 50);
  }
  EXPECT_EQ(support::AllocationCount() - before, 0);
  if (recording) {
    EXPECT_TRUE(sys.FinishRecording(nullptr));
    EXPECT_GT(std::filesystem::file_size(wav), 44u + 120u * 800u * 4u * 9u / 10u);
    std::filesystem::remove(wav);
  }
}

// Sounds are made on worker threads while the game runs its first frames: making them must not
// allocate, or the steady frames counted at the allocator would count them.
TEST(BackgroundSoundsTest, MakingTheSoundsAllocatesNothing) {
  if (support::MallocCount() < 0) GTEST_SKIP() << "the sanitizer's allocator is not counted";
  const std::vector<AudioClipPtr> clips = {
      SoundSynth::Tune(),    SoundSynth::Thunder(), SoundSynth::Chime(),  SoundSynth::Ding(),
      SoundSynth::Boing(),   SoundSynth::Whoosh(),  SoundSynth::Twinkle(), SoundSynth::Knock(),
      SoundSynth::Pop(),     SoundSynth::Click(),   SoundSynth::Note(Timbre::Marimba, 330.f, 0.9f),
      SoundSynth::Note(Timbre::Bell, 660.f, 1.2f), SoundSynth::Note(Timbre::Pluck, 110.f, 0.8f)};
  // Whatever is not made yet is made now, on a worker or here; either way nothing is allocated.
  const long before = support::MallocCount();
  size_t samples = 0;
  for (const AudioClipPtr& clip : clips) samples += clip->Data().size();
  EXPECT_EQ(support::MallocCount() - before, 0);
  EXPECT_GT(samples, 0u);
}

INSTANTIATE_TEST_SUITE_P(Recording, SteadyFrameTest, ::testing::Bool(),
                         [](const auto& inInfo) { return inInfo.param ? std::string("ToAFile") : std::string("NoFile"); });

}  // namespace
}  // namespace tt::test
