// The frame's touch list built from raw finger events: phases, order, closing up, deltas, and the
// facade the game reads.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera/Display.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"

namespace tt::test {
namespace {

const char* PhaseName(TouchPhase inPhase) {
  switch (inPhase) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Cancelled:
      return "Cancelled";
  }
  return "?";
}

class InputSystemTest : public ::testing::Test {
 protected:
  InputSystemTest() {
    auto backend = std::make_unique<ScriptedInputBackend>();
    input = backend.get();
    system = std::make_unique<InputSystem>(std::move(backend));
  }
  // A test that sizes the display gets the usual size back even when it stops at a failed assertion.
  ~InputSystemTest() override { Display::SetSize(1080, 1920); }

  /// Builds a frame and describes its list as "finger:Phase ..." in list order.
  std::string Frame() {
    system->BuildFrame(1.f / 60);
    std::string out;
    for (const Touch& t : system->Touches()) {
      if (!out.empty()) out += ' ';
      out += std::to_string(t.fingerId) + ":" + PhaseName(t.phase);
    }
    return out;
  }

  /// Feeds one frame's events written as "d1 m1 u1 c1" (down, move, up, cancel of finger 1). A down
  /// goes to (10 * id, 0); every move goes one pixel further right than the finger's last event;
  /// "s1" moves finger 1 to where it already is.
  void Feed(const std::string& inEvents) {
    std::istringstream in(inEvents);
    std::string word;
    while (in >> word) {
      const int id = std::stoi(word.substr(1));
      float& x = lastX[id];
      switch (word[0]) {
        case 'd':
          x = 10.f * static_cast<float>(id);
          input->TouchDown(id, x, 0);
          break;
        case 'm':
          x += 1.f;
          input->TouchMove(id, x, 0);
          break;
        case 's':
          input->TouchMove(id, x, 0);
          break;
        case 'u':
          input->TouchUp(id);
          break;
        case 'c':
          input->TouchCancel(id);
          break;
        default:
          FAIL() << "bad event " << word;
      }
    }
  }

  ScriptedInputBackend* input = nullptr;
  std::unique_ptr<InputSystem> system;
  float lastX[64]{};
};

TEST_F(InputSystemTest, PhaseSequences) {
  struct Case {
    const char* name;
    // Per frame: the events fed before it, and the list it must show.
    std::vector<std::pair<const char*, const char*>> frames;
  };
  const Case cases[] = {
      {"held, moved, lifted",
       {{"d1", "1:Began"},
        {"", "1:Stationary"},
        {"m1", "1:Moved"},
        {"", "1:Stationary"},
        {"u1", "1:Ended"},
        {"", ""}}},
      {"a tap inside one frame is seen in two", {{"d1 u1", "1:Began"}, {"", "1:Ended"}, {"", ""}}},
      {"moving in the frame it began stays Began", {{"d1 m1 m1", "1:Began"}, {"", "1:Stationary"}}},
      {"a move to the same place is no move", {{"d1", "1:Began"}, {"s1", "1:Stationary"}}},
      {"moved and lifted in one frame ends", {{"d1", "1:Began"}, {"m1 u1", "1:Ended"}, {"", ""}}},
      {"cancelled", {{"d1", "1:Began"}, {"c1", "1:Cancelled"}, {"", ""}}},
      {"cancelled inside one frame", {{"d1 c1", "1:Began"}, {"", "1:Cancelled"}, {"", ""}}},
      {"listed in the order they began",
       {{"d2 d1", "2:Began 1:Began"}, {"d3", "2:Stationary 1:Stationary 3:Began"}}},
      {"the list closes up",
       {{"d1 d2 d3", "1:Began 2:Began 3:Began"},
        {"u1", "1:Ended 2:Stationary 3:Stationary"},
        {"", "2:Stationary 3:Stationary"},
        {"u3 d4", "2:Stationary 3:Ended 4:Began"},
        {"", "2:Stationary 4:Stationary"}}},
      {"lifted and pressed again between frames",
       {{"d1", "1:Began"}, {"u1 d1", "1:Ended 1:Began"}, {"", "1:Stationary"}}},
      {"a double tap inside one frame",
       {{"d1 u1 d1 u1", "1:Began 1:Began"}, {"", "1:Ended 1:Ended"}, {"", ""}}},
      {"events of a finger that is not down are ignored", {{"m5 u5 c5", ""}, {"d1 u7", "1:Began"}}},
      {"a second down of a finger that is down is a move",
       {{"d1", "1:Began"}, {"d1", "1:Stationary"}, {"", "1:Stationary"}}},
      {"an ended touch takes no more events", {{"d1", "1:Began"}, {"u1 m1 u1", "1:Ended"}, {"m1", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system = std::make_unique<InputSystem>(std::make_unique<ScriptedInputBackend>());
    input = static_cast<ScriptedInputBackend*>(&system->Backend());
    for (size_t f = 0; f < c.frames.size(); ++f) {
      Feed(c.frames[f].first);
      EXPECT_EQ(Frame(), c.frames[f].second) << "frame " << f;
    }
  }
}

TEST_F(InputSystemTest, PositionsAndDeltasAreDisplayPixels) {
  input->TouchDown(3, 100.f, 200.f);
  input->TouchMove(3, 120.f, 190.f);  // same frame: the touch begins where the frame finds it
  Frame();
  ASSERT_EQ(system->Touches().size(), 1u);
  EXPECT_EQ(system->Touches()[0].position, (Vec2{120.f, 190.f}));
  EXPECT_EQ(system->Touches()[0].deltaPosition, (Vec2{0, 0}));

  input->TouchMove(3, 125.f, 180.f);
  input->TouchMove(3, 130.f, 170.f);
  Frame();
  EXPECT_EQ(system->Touches()[0].position, (Vec2{130.f, 170.f}));
  EXPECT_EQ(system->Touches()[0].deltaPosition, (Vec2{10.f, -20.f}));

  Frame();
  EXPECT_EQ(system->Touches()[0].deltaPosition, (Vec2{0, 0}));

  input->TouchMove(3, 131.f, 170.f);
  input->TouchUp(3);  // lifts where it last was
  Frame();
  EXPECT_EQ(system->Touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(system->Touches()[0].position, (Vec2{131.f, 170.f}));
  EXPECT_EQ(system->Touches()[0].deltaPosition, (Vec2{1.f, 0}));
}

TEST_F(InputSystemTest, FingersBeyondTheListAreIgnoredUntilOneLifts) {
  for (int id = 0; id < Input::kMaxTouches + 2; ++id) input->TouchDown(id, 0, 0);
  Frame();
  ASSERT_EQ(system->Touches().size(), static_cast<size_t>(Input::kMaxTouches));
  EXPECT_EQ(system->Touches().back().fingerId, Input::kMaxTouches - 1);

  input->TouchUp(Input::kMaxTouches);  // never listed: nothing happens
  input->TouchUp(0);
  Frame();
  Frame();
  EXPECT_EQ(system->Touches().size(), static_cast<size_t>(Input::kMaxTouches - 1));
  input->TouchDown(99, 0, 0);
  Frame();
  EXPECT_EQ(system->Touches().back().fingerId, 99);
}

TEST_F(InputSystemTest, FacadeReportsTheLastBuiltFrame) {
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::acceleration(), (Vec3{0, -1, 0}));  // upright until the first tilt

  input->TouchDown(4, 1, 2);
  input->TouchDown(5, 3, 4);
  input->SetTilt({0.5f, 0.25f, -0.75f});
  EXPECT_EQ(Input::touchCount(), 0);  // nothing changes between frames
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::touches().size(), 2u);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 5);
  EXPECT_EQ(Input::GetTouch(1).position, (Vec2{3, 4}));
  EXPECT_EQ(Input::touches()[0].fingerId, 4);
  EXPECT_EQ(Input::acceleration(), (Vec3{0.5f, 0.25f, -0.75f}));
  EXPECT_EQ(Input::GetTouch(2).fingerId, 0);  // out of range: a default touch
  EXPECT_EQ(Input::GetTouch(-1).fingerId, 0);

  system.reset();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::acceleration(), (Vec3{0, -1, 0}));
}

TEST_F(InputSystemTest, ClaimedTouchesNeverReachTheWorld) {
  // Whatever lands left of x = 50 belongs to something above the world, for the touch's whole life.
  std::vector<int> asked;
  system->SetTouchClaim([&](const Touch& t) {
    asked.push_back(t.fingerId);
    return t.fingerId == 1;
  });
  input->TouchDown(1, 10, 0);
  input->TouchDown(2, 90, 0);
  input->TouchDown(3, 95, 0);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);  // the world's list closes up over the claimed touch
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
  EXPECT_EQ(system->Touches().size(), 3u);  // the system itself still tracks all three
  EXPECT_EQ(asked, (std::vector<int>{1, 2, 3}));

  input->TouchMove(1, 200, 0);
  input->TouchUp(1);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

// Devices and scripts can report anything; what the game reads is always a sane number.
TEST_F(InputSystemTest, AccelerometerReadingsAreMadeSane) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float big = std::numeric_limits<float>::max();
  const float m = InputSystem::kMaxAcceleration;
  struct Case {
    Vec3 reading;
    Vec3 read;  // after a good reading of (0.5, -0.5, 0)
  };
  const Case cases[] = {
      {{0.3f, -0.9f, 0.1f}, {0.3f, -0.9f, 0.1f}},  // an ordinary tilt passes untouched
      {{3.4e38f, 0, 0}, {m, 0, 0}},              // absurd but finite: held to the range
      {{-big, big, -big}, {-m, m, -m}},
      {{0, -20.f, 0}, {0, -m, 0}},
      {{inf, 0, 0}, {0.5f, -0.5f, 0}},  // not finite: the last good reading stays
      {{0, -1, nan}, {0.5f, -0.5f, 0}},
      {{-inf, nan, inf}, {0.5f, -0.5f, 0}},
  };
  for (const Case& c : cases) {
    input->SetTilt({0.5f, -0.5f, 0});
    Frame();
    input->SetTilt(c.reading);
    Frame();
    SCOPED_TRACE(testing::Message() << c.reading.x << " " << c.reading.y << " " << c.reading.z);
    EXPECT_EQ(Input::acceleration(), c.read);
    EXPECT_EQ(system->Acceleration(), c.read);
  }
}

TEST_F(InputSystemTest, TouchPositionsStayOnTheDisplay) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  Display::SetSize(400, 800);
  input->TouchDown(1, 1e9f, -1e9f);  // a mouse captured far outside the window
  input->TouchDown(2, nan, 10);      // comes down nowhere: not a touch at all
  input->TouchDown(3, 100, 200);
  Frame();
  ASSERT_EQ(system->Touches().size(), 2u);
  EXPECT_EQ(system->Touches()[0].position, (Vec2{400, 0}));
  EXPECT_EQ(system->Touches()[1].fingerId, 3);

  input->TouchMove(3, nan, 50);  // keeps its place
  input->TouchMove(1, -inf, 500);
  Frame();
  EXPECT_EQ(system->Touches()[1].position, (Vec2{100, 200}));
  EXPECT_EQ(system->Touches()[1].phase, TouchPhase::Stationary);
  EXPECT_EQ(system->Touches()[0].position, (Vec2{400, 0}));

  input->TouchMove(3, 50, 9000);
  Frame();
  EXPECT_EQ(system->Touches()[1].position, (Vec2{50, 800}));
  EXPECT_EQ(system->Touches()[1].deltaPosition, (Vec2{-50, 600}));

  Display::SetSize(200, 300);  // the window shrinks under the fingers
  Frame();
  EXPECT_EQ(system->Touches()[1].position, (Vec2{50, 300}));
  EXPECT_EQ(system->Touches()[0].position, (Vec2{200, 0}));
}

TEST(TouchEventQueueTest, MergesMovesAndSurvivesOverflow) {
  using Kind = RawTouchEvent::Kind;
  TouchEventQueue q;
  q.Push({Kind::Down, 1, {0, 0}, true});
  for (int i = 0; i < 1000; ++i) q.Push({Kind::Move, 1, {static_cast<float>(i), 0}, true});
  q.Push({Kind::Down, 2, {0, 0}, true});
  q.Push({Kind::Move, 1, {5000, 0}, true});  // merges across another finger's event
  q.Push({Kind::Up, 1, {}, false});
  q.Push({Kind::Move, 1, {1, 1}, true});  // after an up: kept apart
  ASSERT_EQ(q.Events().size(), 5u);
  EXPECT_EQ(q.Events()[1].kind, Kind::Move);
  EXPECT_EQ(q.Events()[1].position.x, 5000.f);
  EXPECT_EQ(q.Events()[4].kind, Kind::Move);

  q.Clear();
  for (size_t i = 0; i < TouchEventQueue::kCapacity + 3; ++i)
    q.Push({Kind::Down, static_cast<int>(i), {}, true});
  EXPECT_EQ(q.Events().size(), TouchEventQueue::kCapacity);
  EXPECT_EQ(q.Dropped(), 3u);
}

/// Records what Update sees of the input.
class InputReader : public Behaviour {
 public:
  void Update() override { seen.push_back(Input::touchCount()); }
  std::vector<int> seen;
};

TEST(InputSystemEngineTest, UpdateSeesTheInputOfItsOwnFrame) {
  Time::Reset();
  Engine engine;
  auto backend = std::make_unique<ScriptedInputBackend>();
  ScriptedInputBackend& input = *backend;
  engine.Add(std::make_unique<InputSystem>(std::move(backend)));
  auto* reader = engine.GetScene().CreateObject("reader")->AddComponent<InputReader>();

  engine.Frame(1.0 / 60);
  input.TouchDown(0, 5, 5);
  input.TouchUp(0);
  engine.Frame(1.0 / 60);
  engine.Frame(1.0 / 60);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(reader->seen, (std::vector<int>{0, 1, 1, 0}));
}

}  // namespace
}  // namespace tt::test
