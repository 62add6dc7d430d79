// The number screen as a child plays it: a touch turns the cube over to the next picture, which
// stands upright, says its number and writes it over the letter board; a touch while it turns does
// nothing; a ball that flies into it turns it too (here one rising with the device upside down).
#include <string>

#include "core/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Label.h"
#include "props/BgSprites.h"
#include "props/NumberBox.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

class NumberScreenTest : public RealScene {
 protected:
  void SetUp() override {
    RealScene::SetUp();
    GoToScreen(3);
    cube = Find("NumberCube")->GetComponent<NumberBox>();
    ASSERT_NE(cube, nullptr);
  }

  /// The face nearest the camera, the one the child sees.
  const tt::SpriteRenderer* FrontFace() const {
    const tt::SpriteRenderer* front = nullptr;
    for (const auto& f : cube->_Faces) {
      if (!f->IsEnabled()) continue;
      if (front == nullptr || f->GetTransform().Position().z < front->GetTransform().Position().z) front = f.Get();
    }
    return front;
  }

  NumberBox* cube = nullptr;
};

TEST_F(NumberScreenTest, ATouchTurnsTheCubeToTheNextPictureAndSaysItsNumber) {
  const BgSprites* board = cube->_BgSprites.Get();
  ASSERT_NE(board, nullptr);
  const tt::AudioSource* voice = cube->_VoiceAudioSource.Get();
  ASSERT_NE(voice, nullptr);
  struct Step {
    const char* picture;
    const char* number;
    const char* voice;
  };
  for (const Step& s : {Step{"Apple", "1", "One"}, Step{"Orange", "2", "Two"}, Step{"Banana", "3", "Three"}}) {
    SCOPED_TRACE(s.number);
    ASSERT_TRUE(Tap("NumberCube"));
    EXPECT_TRUE(cube->_IsBusy);
    // The number is said at once.
    EXPECT_TRUE(voice->IsPlaying()) << "the cube is silent";
    ASSERT_NE(cube->_VoiceClip, nullptr);
    EXPECT_NE(cube->_VoiceClip->Name().find(s.voice), std::string::npos) << cube->_VoiceClip->Name();
    // A second touch during the turn changes nothing.
    RunSeconds(0.3);
    ASSERT_TRUE(Tap("NumberCube"));
    RunSeconds(1.2);
    EXPECT_FALSE(cube->_IsBusy);
    // The new picture faces the child, the right way up.
    const tt::SpriteRenderer* front = FrontFace();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->Sprite(), s.picture);
    EXPECT_GT(front->GetTransform().Up().y, 0.99f) << s.picture << " is shown upside down";
    // The letter board writes the number all over.
    EXPECT_EQ(board->_LetterID, std::stoi(s.number) - 1);
    for (const auto& label : board->_Labels) EXPECT_EQ(label->text, s.number);
  }
}

TEST_F(NumberScreenTest, ABallThatFliesIntoTheCubeTurnsIt) {
  // Upside down, a ball from the strip below the cube rises into it.
  UpsideDown();
  RunSeconds(0.5);
  const tt::Vec3 strip = Find("RandomBalls")->GetTransform().Position();
  const tt::Vec3 at = cube->GetTransform().Position();
  FingerDown(1, {at.x, strip.y, strip.z});
  const std::vector<Spawned> made = WatchSpawns(0.15);
  FingerUp(1);
  ASSERT_EQ(made.size(), 1u);
  bool turned = false;
  for (int frame = 0; frame < 90 && !turned; ++frame) {
    RunFrames(1);
    turned = cube->_IsBusy;
  }
  EXPECT_TRUE(turned) << "the ball did not turn the cube";
  EXPECT_EQ(cube->_CachedCounter, 0);
  // The ball bounces off; the cube keeps it.
  EXPECT_NE(made[0].object.Get(), nullptr);
}

}  // namespace
}  // namespace tiltopia::test
