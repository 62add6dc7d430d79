// A steady frame of the sound system allocates nothing on the heap: the mix buffer, the source
// list and the voices are all reserved up front. Counted by the allocation counter this test program
// links.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>
#include <string>

#include "engine/audio/SoundSynth.h"
#include "engine/jobs/JobPool.h"
#include "engine/jobs/Task.h"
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
// allocate, or the steady frames counted at the allocator would count them. The workers are held
// busy while the sounds are asked for, so every one of them is made inside the count (here, by the
// first read) instead of perhaps before it.
TEST(BackgroundSoundsTest, MakingTheSoundsAllocatesNothing) {
  if (support::MallocCount() < 0) GTEST_SKIP() << "the sanitizer's allocator is not counted";
  JobPool& pool = JobPool::Shared();
  std::atomic<int> held{0};
  std::atomic<bool> open{false};
  std::vector<std::shared_ptr<Task>> holds;
  for (int w = 0; w < pool.Workers(); ++w) {
    holds.push_back(pool.Submit(
        [&] {
          ++held;
          while (!open) std::this_thread::yield();
        },
        true));
  }
  while (held < pool.Workers()) std::this_thread::yield();

  // Pitches nothing else asks for, so these are new sounds, not ones made earlier in this process.
  const std::vector<AudioClipPtr> clips = {SoundSynth::Note(Timbre::Marimba, 331.f, 0.9f),
                                           SoundSynth::Note(Timbre::Bell, 661.f, 1.2f),
                                           SoundSynth::Note(Timbre::Pluck, 111.f, 0.8f)};
  const std::vector<AudioClipPtr> shared = {
      SoundSynth::Tune(),  SoundSynth::Thunder(), SoundSynth::Chime(),   SoundSynth::Ding(), SoundSynth::Boing(),
      SoundSynth::Whoosh(), SoundSynth::Twinkle(), SoundSynth::Knock(), SoundSynth::Pop(),  SoundSynth::Click()};
  const long before = support::MallocCount();
  size_t samples = 0;
  for (const AudioClipPtr& clip : clips) samples += clip->Data().size();
  for (const AudioClipPtr& clip : shared) samples += clip->Data().size();
  const long made = support::MallocCount() - before;
  open = true;
  for (const std::shared_ptr<Task>& h : holds) h->Wait();
  EXPECT_EQ(made, 0);
  EXPECT_GT(samples, 0u);
}

INSTANTIATE_TEST_SUITE_P(Recording, SteadyFrameTest, ::testing::Bool(),
                         [](const auto& inInfo) { return inInfo.param ? std::string("ToAFile") : std::string("NoFile"); });

}  // namespace
}  // namespace tt::test
