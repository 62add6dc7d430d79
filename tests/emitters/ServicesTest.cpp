// The screen's services drive its emitters: waking the first screen starts its cannons and the
// jet-stream circle burst; freezing it holds the cannons' swing and stops every jet.
#include <gtest/gtest.h>

#include "content/EmitterBuilders.h"
#include "emitters/BubbleCannon.h"
#include "emitters/JetStreamManager.h"
#include "tests/emitters/EmitterFixture.h"

namespace tiltopia::test {
namespace {

class ServicesTest : public EmitterFixture {};

TEST_F(ServicesTest, WakeAndFreezeOfTheFirstScreenDriveItsEmitters) {
  Build();
  ScreenModule& first = screen(0);
  tt::Ref<BubbleCannon> cannon(content::AddBubbleCannon(scene(), &first.GetGameObject(), {}));
  tt::Ref<JetStreamManager> jets(
      content::AddJetStreams(scene(), &first.GetGameObject(), content::DefaultJetStreams()));
  first._Cannons.emplace_back(cannon);
  first._JetStreamManager = jets;
  Step();
  EXPECT_TRUE(cannon->IsInvoking("ShootBubbleBurst"));
  EXPECT_TRUE(jets->IsInvoking("ShootInitJetStream"));

  StepSeconds(3.0);  // the circle is under way and the cannon swings
  sm().PanRight();
  StepSeconds(1.0);  // the camera has arrived; the first screen is frozen
  EXPECT_FALSE(cannon->IsInvoking());
  EXPECT_FALSE(jets->IsInvoking());
  EXPECT_EQ(jets->_BurstCounter, 0);
  const float held = cannon->GetTransform().LocalEulerAngles().z;
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(cannon->GetTransform().LocalEulerAngles().z, held);

  sm().PanLeft();
  StepSeconds(1.0);
  EXPECT_TRUE(cannon->IsInvoking("ShootBubbleBurst"));
  EXPECT_NE(cannon->GetTransform().LocalEulerAngles().z, held) << "the swing goes on";
}

}  // namespace
}  // namespace tiltopia::test
