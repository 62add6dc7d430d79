// A steady frame of the sound system allocates nothing on the heap: the mix buffer, the source
// list and the voices are all reserved up front. Counted by the allocation counter this test program
// links.
#include <gtest/gtest.h>

#include "tests/engine/audio/AudioTestKit.h"
#include "tests/support/AllocationCounter.h"

namespace tt::test {
namespace {

TEST(SteadyFrameTest, MixingPlayingSourcesAllocatesNothing) {
  Scene scene("steady");
  AudioSystem sys{AudioSystemDef{.useDevice = false, .rate = kOutRate, .blockFrames = kBlock}};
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
}

}  // namespace
}  // namespace tt::test
