// The object lifecycle: creation, activation, templates, destruction and safe references.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/Recorder.h"

namespace tt::test {
namespace {

// Fixture that drives a scene by hand and compares the order of the logged calls as one string.
// Tests that need the real frame loop build an Engine instead.
class LifecycleTest : public ::testing::Test {
 protected:
  // The clock is static, so without a reset a test would start at the time the previous one
  // reached.
  void SetUp() override { Time::Reset(); }
  // One frame by hand, without a fixed-step phase, so the logs it produces hold no FixedUpdate.
  // Starts come before updates so that a behaviour is started before its first Update, and the
  // flush comes last so that objects destroyed during the frame stay in memory until its end.
  void Frame() {
    Time::BeginFrame(1.0 / 60);
    scene.RunStarts();
    scene.RunUpdate();
    scene.RunTimers(Time::NowPrecise());
    scene.RunTweens(1.f / 60);
    scene.RunLateUpdate();
    scene.FlushDestroyed();
  }
  // Declared before the scene so that it is destroyed after it: tearing down the scene makes the
  // recorders log OnDisable and OnDestroy through their reference to this log.
  CallLog log;
  Scene scene{"test"};
};

TEST_F(LifecycleTest, AddingToAnActiveObjectWakesAtOnceAndStartsBeforeTheFirstUpdate) {
  GameObject* go = scene.CreateObject("a");
  go->AddComponent<Recorder>(log, "a");
  EXPECT_EQ(log.Joined(), "a.Awake a.OnEnable");
  Frame();
  EXPECT_EQ(log.Joined(), "a.Awake a.OnEnable a.Start a.Update a.LateUpdate");
}

TEST_F(LifecycleTest, ActivatingAParentWakesActiveChildrenOnlyAndOnce) {
  GameObject* parent = scene.CreateObject("p");
  GameObject* on = scene.CreateObject("on", parent);
  GameObject* off = scene.CreateObject("off", parent);
  // Switched off on its own account, so it stays inactive later when the parent is switched on.
  off->SetActive(false);
  parent->SetActive(false);
  parent->AddComponent<Recorder>(log, "p");
  on->AddComponent<Recorder>(log, "on");
  off->AddComponent<Recorder>(log, "off");
  EXPECT_EQ(log.Joined(), "");  // nothing wakes under an inactive parent

  parent->SetActive(true);
  EXPECT_EQ(log.Joined(), "p.Awake p.OnEnable on.Awake on.OnEnable");
  EXPECT_FALSE(off->ActiveInHierarchy());

  log.Clear();
  // Both directions go parent first here, unlike destruction, which tears down children first.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(log.Joined(), "p.OnDisable on.OnDisable p.OnEnable on.OnEnable");  // Awake only once

  log.Clear();
  // The first time this object is active in the hierarchy, so its delayed Awake runs now, long
  // after its component was added.
  off->SetActive(true);
  EXPECT_EQ(log.Joined(), "off.Awake off.OnEnable");
}

TEST_F(LifecycleTest, TemplateCopyWakesAfterTheWholeTreeIsBuiltThenCallerDeactivates) {
  // Starts at -1 to tell an Awake that did not run from one that ran before the field was set,
  // which would give 0.
  int seenField = -1;
  // Copies its field out through a pointer during Awake. If Awake ran inside AddComponent, the
  // pointer would still be null, so the test depends on waking being held back until the builder
  // returns.
  struct Configured : Recorder {
    using Recorder::Recorder;
    int field = 0;
    int* seen = nullptr;
    void Awake() override {
      Recorder::Awake();
      *seen = field;
    }
  };
  Template tpl("thing", [&](Scene& s) {
    GameObject* root = s.CreateObject("root");
    auto* c = root->AddComponent<Configured>(log, "root");
    c->seen = &seenField;
    c->field = 42;  // set after AddComponent: Awake must still see it
    GameObject* child = s.CreateObject("child", root);
    child->AddComponent<Recorder>(log, "child");
    return root;
  });
  // Runs the builder to the end, then wakes the finished tree from the root down, with Awake and
  // OnEnable on one object before the next.
  GameObject* copy = scene.Instantiate(tpl);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(seenField, 42);
  EXPECT_EQ(log.Joined(), "root.Awake root.OnEnable child.Awake child.OnEnable");
  log.Clear();
  // Deactivated before any frame has run, so Start is still pending. It stays pending until the
  // first frame in which the object is active again.
  copy->SetActive(false);
  Frame();
  EXPECT_EQ(log.Joined(), "root.OnDisable child.OnDisable");  // no Start while inactive
  log.Clear();
  copy->SetActive(true);
  Frame();
  EXPECT_EQ(log.Joined(), "root.OnEnable child.OnEnable root.Start child.Start root.Update child.Update "
                          "root.LateUpdate child.LateUpdate");
}

TEST_F(LifecycleTest, FrameCallsABehaviourHasKeepComingOnesItLeavesEmptyAreSkipped) {
  struct Counts : Behaviour {
    int updates = 0, lates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lates; }
  };
  // Overrides nothing itself: the frame calls must be found through the base class, not just in
  // the most derived one.
  struct InheritsCounts : Counts {};
  // Leaves both frame calls to Behaviour, so Handles has to report false for them.
  struct Idle : Behaviour {};
  GameObject* go = scene.CreateObject("a");
  auto* idle = go->AddComponent<Idle>();
  auto* inherits = go->AddComponent<InheritsCounts>();
  auto* own = scene.CreateObject("b")->AddComponent<Counts>();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(inherits->updates, 5);
  EXPECT_EQ(inherits->lates, 5);
  EXPECT_EQ(own->updates, 5);
  EXPECT_FALSE(idle->Handles(Behaviour::kUpdate));
  EXPECT_FALSE(idle->Handles(Behaviour::kLateUpdate));
  EXPECT_TRUE(inherits->Handles(Behaviour::kUpdate));
  // Disabled and enabled again, it goes on being called.
  inherits->SetEnabled(false);
  // The disabled frame adds nothing and the next one adds one, which takes the count from 5 to 6.
  Frame();
  inherits->SetEnabled(true);
  Frame();
  EXPECT_EQ(inherits->updates, 6);
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoFrameCallsAndStartsWhenEnabled) {
  GameObject* go = scene.CreateObject("a");
  auto* r = go->AddComponent<Recorder>(log, "a");
  r->SetEnabled(false);
  Frame();
  // AddComponent had already woken and enabled it, hence OnEnable before OnDisable. Start was
  // still pending when it was disabled, so this frame does not run it.
  EXPECT_EQ(log.Joined(), "a.Awake a.OnEnable a.OnDisable");
  log.Clear();
  r->SetEnabled(true);
  Frame();
  EXPECT_EQ(log.Joined(), "a.OnEnable a.Start a.Update a.LateUpdate");
}

TEST_F(LifecycleTest, DeactivatingDuringAFrameStopsTheRestOfThatFrame) {
  struct Deactivator : Recorder {
    using Recorder::Recorder;
    Ref<GameObject> victim;
    void Update() override {
      Recorder::Update();
      victim->SetActive(false);
    }
  };
  GameObject* a = scene.CreateObject("a");
  GameObject* b = scene.CreateObject("b");
  auto* d = a->AddComponent<Deactivator>(log, "a");
  d->victim = b;
  b->AddComponent<Recorder>(log, "b");
  Frame();
  // Both had started, and a updates before b. Switching b off inside a.Update costs b its Update
  // and LateUpdate in this same frame, while OnDisable is logged at once, between a's two calls.
  EXPECT_EQ(log.Joined(), "a.Awake a.OnEnable b.Awake b.OnEnable a.Start b.Start a.Update b.OnDisable a.LateUpdate");
}

TEST_F(LifecycleTest, DestroyFromACallbackIsDeferredButReferencesEmptyAtOnce) {
  struct Destroyer : Recorder {
    using Recorder::Recorder;
    Ref<GameObject> victim;
    bool sawEmpty = false;
    void Update() override {
      Recorder::Update();
      // Called in the middle of the update pass, so b cannot be torn down here. It is marked, its
      // callbacks wait for the flush, and references to it already read as empty on the next line.
      GetScene().Destroy(victim.Get());
      sawEmpty = !victim;
    }
  };
  GameObject* a = scene.CreateObject("a");
  GameObject* b = scene.CreateObject("b");
  GameObject* child = scene.CreateObject("c", b);
  auto* d = a->AddComponent<Destroyer>(log, "a");
  d->victim = b;
  b->AddComponent<Recorder>(log, "b");
  child->AddComponent<Recorder>(log, "c");
  // Taken on the child and on its component, though only the parent is passed to Destroy, to show
  // that the mark reaches the whole subtree.
  Ref<GameObject> childRef = child;
  Ref<Recorder> compRef = child->GetComponent<Recorder>();
  Frame();
  EXPECT_TRUE(d->sawEmpty);
  EXPECT_FALSE(childRef);  // descendants count as missing too
  EXPECT_FALSE(compRef);
  // b was destroyed before its Update: it gets no more frame calls; teardown runs at the end.
  EXPECT_EQ(log.Joined(),
            "a.Awake a.OnEnable b.Awake b.OnEnable c.Awake c.OnEnable a.Start b.Start c.Start a.Update "
            "a.LateUpdate c.OnDisable c.OnDestroy b.OnDisable b.OnDestroy");
  EXPECT_EQ(scene.FindActive("b"), nullptr);
  // Only a is left, since b and its child were removed by the flush that ended the frame.
  EXPECT_EQ(scene.Objects().size(), 1u);
}

TEST_F(LifecycleTest, ReferenceToAReusedSlotStaysEmpty) {
  GameObject* a = scene.CreateObject("a");
  Ref<GameObject> ref = a;
  scene.Destroy(a);
  scene.FlushDestroyed();
  GameObject* b = scene.CreateObject("b");  // likely takes a's slot
  // The old reference must tell the object it was made for from a new one in the same place, so
  // comparing the slot alone would not be enough.
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Ref<GameObject>(b));
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  GameObject* a = scene.CreateObject("a");
  auto* r = a->AddComponent<Recorder>(log, "a");
  scene.Destroy(r);
  // A destroyed component is hidden from lookups before the flush. Its OnDisable and OnDestroy
  // wait for the end of the frame, and with Start still pending it is torn down without ever
  // starting.
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
  Frame();
  EXPECT_EQ(log.Joined(), "a.Awake a.OnEnable a.OnDisable a.OnDestroy");
  EXPECT_TRUE(a->Components().empty());
  EXPECT_TRUE(scene.Behaviours().empty());
}

TEST_F(LifecycleTest, SceneTeardownDestroysEverything) {
  {
    Scene s("temp");
    GameObject* a = s.CreateObject("a");
    s.CreateObject("b", a)->AddComponent<Recorder>(log, "b");
    a->AddComponent<Recorder>(log, "a");
  }
  // Leaving the block destroys the scene with no flush by hand. The child b is torn down before
  // its parent a, and each gets OnDisable before OnDestroy.
  EXPECT_EQ(log.Joined(), "b.Awake b.OnEnable a.Awake a.OnEnable b.OnDisable b.OnDestroy a.OnDisable a.OnDestroy");
}

TEST_F(LifecycleTest, FindsComponentsOnSelfParentGrandparentAndTags) {
  struct Marker : Behaviour {};
  GameObject* grand = scene.CreateObject("g");
  GameObject* parent = scene.CreateObject("p", grand);
  GameObject* self = scene.CreateObject("s", parent);
  auto* m = grand->AddComponent<Marker>();
  EXPECT_EQ(self->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(self->Parent()->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(self->Parent()->Parent()->GetComponent<Marker>(), m);
  // The upward search goes past the direct parent, and the downward search below includes the
  // object it is called on.
  EXPECT_EQ(self->GetComponentInParent<Marker>(), m);
  EXPECT_EQ(grand->GetComponentInChildren<Marker>(), m);

  self->SetTag("Wall");
  parent->SetTag("Wall");
  std::vector<GameObject*> found;
  scene.FindActiveWithTag("Wall", found);
  EXPECT_EQ(found.size(), 2u);
  parent->SetActive(false);  // the child goes inactive in the hierarchy too
  found.clear();
  scene.FindActiveWithTag("Wall", found);
  EXPECT_TRUE(found.empty());
}

TEST_F(LifecycleTest, FramePhasesRunInTheDocumentedOrder) {
  struct Phases : Recorder {
    using Recorder::Recorder;
    void Start() override {
      Recorder::Start();
      // A zero delay does not call at once. The call waits for this frame's timer pass, which is
      // why it is logged between Update and LateUpdate.
      Invoke<&Phases::Delayed>("Delayed", 0.f);
    }
    void Delayed() { Add("Delayed"); }
  };
  Engine engine;
  Scene& s = engine.GetScene();
  s.CreateObject("a")->AddComponent<Phases>(log, "a");
  log.Clear();
  // 0.02 seconds is enough for exactly one fixed step, which runs after Start and before Update.
  engine.Frame(0.02);
  EXPECT_EQ(log.Joined(), "a.Start a.FixedUpdate a.Update a.Delayed a.LateUpdate");
}

}  // namespace
}  // namespace tt::test
