/*
 * Turns players into state and profile datagrams and applies such bytes, or name messages, to
 * other players. The apply functions get no player: they find the one in the slot that byte 1
 * names. A CPlayer holds its slot from construction to destruction, so a test destroys the sender
 * before it makes a receiver for the same slot. The fixture switches the global online flag on for
 * each test and off again after it.
 */
#include "client/online/player_exchange.h"

#include "tests/client/players/player_fixture.h"

namespace {

// Fields read straight off the wire (the message parsers' names clash with the input actions).
int Health16(const Datagram& state) {
    // Health is a signed 16-bit count of sixteenths at byte 22 of the 29-byte state.
    return ReadI16(state, 22);
}
int ActionBits(const Datagram& state) {
    return ReadU8(state, 27);
}
Datagram JoinedMessage(int slot, const std::string& name) {
    // The length byte counts the closing zero too: "next" is sent as length 5, four letters and a
    // 0.
    Datagram d{21, static_cast<std::uint8_t>(slot), static_cast<std::uint8_t>(name.size() + 1)};
    d.insert(d.end(), name.begin(), name.end());
    d.push_back(0);
    return d;
}

struct PlayerExchange : PlayerWorld {
    void SetUp() override {
        PlayerWorld::SetUp();
        frameState.onlineActive = true;
    }
    void TearDown() override {
        frameState.onlineActive = false;
        PlayerWorld::TearDown();
    }
};

TEST_F(PlayerExchange, HealthTravelsInWholeSixteenths) {
    struct Case {
        double sent;
        int wire;
        double received;
        int invulnerable;
        int dead;
    };
    // Sending multiplies by 16 and rounds up, and receiving drops the fraction: 47.5 travels as
    // 760 and is read back as 47.
    const Case cases[] = {
        {0.3, 5, 0, 0, 1},   // 4.8 rounded up; read back as 0: a beaten player
        {0.3, 5, 1, 60, 0},  // ...unless invulnerable, which keeps it at 1
        {47.5, 760, 47, 0, 0},
        {1.5, 24, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        auto sender = Joined(0, 1000.5, 2000.25);
        sender->hp = c.sent;
        sender->vx = -1.25;
        sender->deepestRow = 62;
        sender->bombs = 3;
        sender->facing = FacingLeft;
        const Datagram state = BuildPlayerState(*sender);
        ASSERT_EQ(state.size(), 29u);
        EXPECT_EQ(Health16(state), c.wire);
        // Frees slot 0 for the receiver built next.
        sender.reset();

        CPlayer receiver(0);
        receiver.invulnerable = c.invulnerable;
        ASSERT_TRUE(ApplyPlayerState(state));
        EXPECT_TRUE(receiver.remote);
        EXPECT_TRUE(receiver.joined);
        EXPECT_DOUBLE_EQ(receiver.hp, c.received);
        EXPECT_EQ(receiver.dead, c.dead);
        EXPECT_DOUBLE_EQ(receiver.x, 1000.5);
        EXPECT_DOUBLE_EQ(receiver.y, 2000.25);
        EXPECT_DOUBLE_EQ(receiver.vx, -1.25);
        EXPECT_EQ(receiver.deepestRow, 62);
        EXPECT_EQ(receiver.bombs, 3);
        EXPECT_EQ(receiver.facing, FacingLeft);
    }
}

TEST_F(PlayerExchange, ADeadSenderNeverSendsPositiveHealth) {
    auto sender = Joined(0, 100, 100);
    // Without the dead flag, 20 health would travel as 320.
    sender->dead = 1;
    sender->hp = 20;
    EXPECT_EQ(Health16(BuildPlayerState(*sender)), 0);
}

TEST_F(PlayerExchange, HeldActionsTravelAsBits) {
    auto sender = Joined(0, 100, 100);
    sender->input = DeviceOf(0);  // online, the scene hands the local player its device
    Hold(ActionLeft);
    Hold(ActionDig);
    EXPECT_EQ(ActionBits(BuildPlayerState(*sender)), kActionBitLeft | kActionBitDig);
    // The keys are still held here, so the zero comes from the typing flag alone.
    frameState.textInputActive = true;  // typing a chat line: the keyboard reads nothing
    EXPECT_EQ(ActionBits(BuildPlayerState(*sender)), 0);
}

TEST_F(PlayerExchange, AbsentPlayerLeavesThePlay) {
    CPlayer other(3);
    other.joined = true;
    // A third byte of 0 means the slot is empty. This three-byte form is accepted although a full
    // state has 29 bytes.
    ASSERT_TRUE(ApplyPlayerState(Datagram{16, 3, 0}));
    EXPECT_FALSE(other.joined);
    EXPECT_FALSE(other.remote);
}

TEST_F(PlayerExchange, ProfileSetsToolsAndArmourHealth) {
    auto sender = Joined(2, 100, 100);
    sender->pickLevel = 7;
    sender->armourLevel = 4;
    sender->pickExp = 300;
    sender->armourExp = 12;
    sender->name = "ほり太";
    const Datagram profile = BuildPlayerProfile(*sender);
    sender.reset();
    CPlayer receiver(2);
    receiver.hp = 50;
    ASSERT_TRUE(ApplyPlayerProfile(profile));
    EXPECT_EQ(receiver.pickLevel, 7);
    EXPECT_EQ(receiver.armourLevel, 4);
    EXPECT_EQ(receiver.pickExp, 300);
    EXPECT_EQ(receiver.armourExp, 12);
    EXPECT_EQ(receiver.name, "ほり太");
    // Maximum health and defence are not sent as such: they follow from armour level 4. Current
    // health stays at the receiver's own 50.
    EXPECT_DOUBLE_EQ(receiver.maxHp, 170);
    EXPECT_DOUBLE_EQ(receiver.defence, 16);
    EXPECT_DOUBLE_EQ(receiver.hp, 50);

    ASSERT_TRUE(ApplyName(JoinedMessage(2, "next")));
    EXPECT_EQ(receiver.name, "next");
    ASSERT_TRUE(ApplyName(Datagram{21, 2, 0, 0}));
    EXPECT_EQ(receiver.name, "next");  // a length byte of 0 carries no name
}

TEST_F(PlayerExchange, BadBytesChangeNothing) {
    CPlayer local(0), other(1);
    // Makes slot 0 our own, so messages about it are refused and cannot overwrite the player
    // controlled here.
    playerOnline.localPlayer = &local;
    other.x = 77;
    auto withSlot = [](Datagram d, int slot) {
        d[1] = static_cast<std::uint8_t>(slot);
        return d;
    };
    const Datagram valid = BuildPlayerState(other);
    const Datagram cases[] = {
        {},
        Datagram(valid.begin(), valid.begin() + 20),  // short
        withSlot(valid, 9),                           // no such slot
        withSlot(valid, 0),                           // our own slot
        [] {                                          // nobody there
            // The player is destroyed when the lambda returns, so slot 7 is empty by the time its
            // state is applied.
            CPlayer gone(7);
            return BuildPlayerState(gone);
        }(),
    };
    for (const Datagram& bad : cases) {
        EXPECT_FALSE(ApplyPlayerState(bad));
        EXPECT_FALSE(ApplyPlayerProfile(bad));
        EXPECT_FALSE(ApplyName(bad));
    }
    EXPECT_DOUBLE_EQ(other.x, 77);
    // Applying a state marks its player as remote, so a clear flag shows that none of the bad ones
    // got through.
    EXPECT_FALSE(other.remote);

    // Tiers beyond the table are held at its last row.
    Datagram profile = BuildPlayerProfile(other);
    // Bytes 2 and 3 are the two tool levels. This profile is applied after the checks above
    // because it is accepted and does change the player.
    profile[2] = 250;
    profile[3] = 250;
    ASSERT_TRUE(ApplyPlayerProfile(profile));
    EXPECT_EQ(other.pickLevel, 19);
    EXPECT_DOUBLE_EQ(other.maxHp, 99990);
}

}  // namespace
