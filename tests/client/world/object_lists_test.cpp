/*
 * Checks the life of world objects in the actor and effect lists: joining, updating, ending,
 * drawing and touching. Probes record their calls in one shared log, which the tests compare in
 * order. A new object waits in a pending list until the next UpdateObjects(); one that ends stays
 * listed for a few passes before it is deleted. The lists own their objects, so tests add them
 * with new and TearDown deletes what is left.
 */
#include "client/world/object_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> calls;  // what the probes did, in order

// A world object that records its calls and can be told to spawn or end itself.
class Probe : public CObject {
  public:
    explicit Probe(std::string name) : name(std::move(name)) {}
    ~Probe() override { calls.push_back(name + " destroyed"); }
    void Update() override {
        calls.push_back(name + " update");
        x += 1;
        // The exchange empties the field as the child is handed over, so a second update cannot
        // add the same object twice.
        if (spawnOnUpdate != nullptr) AddEffect(std::exchange(spawnOnUpdate, nullptr));
        if (endOnUpdate) EndSelf();
    }
    void Draw() override { calls.push_back(name + " draw"); }
    void DrawOverlay() override { calls.push_back(name + " overlay"); }
    void OnExpire() override { calls.push_back(name + " expire"); }
    void OnContact(CObject* other) override {
        calls.push_back(name + " touches " + static_cast<Probe*>(other)->name);
    }

    std::string name;
    CObject* spawnOnUpdate = nullptr;
    bool endOnUpdate = false;
};

struct ObjectListsTest : testing::Test {
    void TearDown() override {
        for (auto* list : {&actors, &effects, &pendingActors, &pendingEffects}) {
            for (CObject* object : *list) delete object;
            list->clear();
        }
        // Cleared last, because the probes deleted above log their destruction and would leave
        // entries for the next test.
        calls.clear();
    }
    static bool Contains(const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

TEST_F(ObjectListsTest, ObjectsAddedDuringAPassWaitForTheNextOne) {
    auto* parent = new Probe("parent");
    auto* child = new Probe("child");
    parent->spawnOnUpdate = child;
    AddEffect(parent);
    EXPECT_TRUE(effects.empty());
    UpdateObjects();
    EXPECT_EQ(calls, std::vector<std::string>{"parent update"});
    EXPECT_EQ(child->age, 0);
    ASSERT_EQ(pendingEffects.size(), 1u);
    UpdateObjects();
    EXPECT_EQ(child->age, 1);
    EXPECT_EQ(parent->age, 2);
    // x has grown by 1 in each of two updates, so a prevX of 2 shows that it is copied after the
    // update, not before.
    EXPECT_DOUBLE_EQ(parent->prevX, 2);
}

TEST_F(ObjectListsTest, AnObjectEndingItselfFreezesAndGoesOnTheThirdPass) {
    auto* ending = new Probe("ending");
    auto* after = new Probe("after");
    ending->endOnUpdate = true;
    AddEffect(ending);
    AddEffect(after);
    UpdateObjects();
    EXPECT_EQ(ending->removal, 1);
    EXPECT_EQ(ending->age, 1);  // the pass still finishes its update
    EXPECT_DOUBLE_EQ(ending->prevX, 1);
    calls.clear();
    DrawObjects();
    EXPECT_EQ(calls, std::vector<std::string>{"after draw"});

    // Passes two and three only raise removal, leaving age at 1. The fourth deletes the object
    // before the remaining one updates.
    UpdateObjects();
    EXPECT_EQ(ending->removal, 2);
    UpdateObjects();
    EXPECT_EQ(ending->removal, 3);
    EXPECT_EQ(ending->age, 1);
    calls.clear();
    UpdateObjects();
    EXPECT_EQ(calls, (std::vector<std::string>{"ending destroyed", "after update"}));
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0], after);
}

TEST_F(ObjectListsTest, EndSelfExpiresOnlyOnce) {
    Probe probe("probe");
    probe.EndSelf();
    probe.EndSelf();
    EXPECT_EQ(probe.removal, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"probe expire"}));
    // The probe is on the stack and in no list; its destructor logs once more after this, and
    // TearDown clears that entry.
    calls.clear();
}

// Each drawing pass goes through all actors first and then all effects, and overlays form a pass
// of their own above both.
TEST_F(ObjectListsTest, ActorsAreDrawnBeforeEffectsWhateverTheOrderOfCreation) {
    AddEffect(new Probe("dust"));
    AddActor(new Probe("player"));
    UpdateObjects();
    calls.clear();
    DrawObjects();
    DrawObjectOverlays();
    EXPECT_EQ(calls, (std::vector<std::string>{"player draw", "dust draw", "player overlay",
                                               "dust overlay"}));
}

TEST_F(ObjectListsTest, LiveActorsNeverLeaveTheList) {
    AddActor(new Probe("player"));
    for (int pass = 0; pass < 10; ++pass) UpdateObjects();
    ASSERT_EQ(actors.size(), 1u);
    EXPECT_EQ(actors[0]->age, 10);
}

TEST_F(ObjectListsTest, ContactPassPairsOverlappingLiveActors) {
    auto* a = new Probe("a");
    auto* b = new Probe("b");
    auto* far = new Probe("far");
    auto* gone = new Probe("gone");
    b->x = 19.9;  // contact sizes 20 + 20: touching below 20 pixels apart
    far->x = 20;
    gone->x = 1;
    // Already ending when added, so it is still listed during the contact pass and has to be
    // skipped for its removal value, although it is only 1 pixel from a.
    gone->removal = 1;
    for (Probe* probe : {a, b, far, gone}) AddActor(probe);
    UpdateObjects();  // everything moves right by 1 together
    calls.clear();
    ContactPass();
    EXPECT_TRUE(Contains("a touches b"));
    EXPECT_TRUE(Contains("b touches a"));
    EXPECT_TRUE(Contains("a touches a"));  // each actor meets itself
    EXPECT_TRUE(Contains("far touches b"));
    // They are exactly 20 apart, and the limit itself does not count as touching. The shared move
    // by 1 leaves that distance unchanged.
    EXPECT_FALSE(Contains("a touches far"));
    EXPECT_FALSE(Contains("gone touches gone"));
    EXPECT_FALSE(Contains("a touches gone"));
}

}  // namespace
