// The client's view of a vote: the answer keys, the sounds, the panel's phases and texts.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "client/overlay/vote.h"
#include "client/sound/sound_registry.h"
#include "client/world/sound_listener.h"
#include "kit/sound/sound.h"
#include "kit/sound/sound_file.h"
#include "kit/sound/sound_internal.h"
#include "tests/client/online_fixture.h"

namespace online_test {
namespace {

// Each vote sound is a short tone at a rate of its own, so a playing copy tells which it is.
const std::map<int, std::string> kSoundByRate = {
    {8000, "vote_open"},    {11025, "vote_ok"},     {16000, "vote_ng"},
    {22050, "vote_accept"}, {32000, "vote_reject"},
};

// Each test starts as the joined client in slot 0, with Ann and Bob named and the five vote sounds
// loaded. A test delivers server messages, steps the client with Frame and reads what it sent with
// VotesSent.
class Vote : public OnlineWorld {
  protected:
    // The order matters. The base step enters the scratch folder, so the relative folder "se" is
    // made there, and the tones must be on disk before LoadSoundEffects reads them.
    void SetUp() override {
        OnlineWorld::SetUp();
        KitSoundInit(true);
        std::filesystem::create_directories("se");
        for (const auto& [rate, name] : kSoundByRate) {
            SoundSamples tone;
            tone.sampleRate = rate;
            tone.channels = 1;
            // A tenth of a second of a constant level, for example 800 samples at 8000 Hz.
            tone.samples.assign(rate / 10, 3000);
            ASSERT_TRUE(WriteSoundFile("se/" + name + ".wav", tone, SoundFileFormat::Wav));
        }
        LoadSoundEffects("se");
        JoinAs(0);
        Player(0).name = "Ann";
        Player(2).name = "Bob";
        usleep(2000);
        // Empties the server's queue of what joining sent.
        server.Received();
    }
    void TearDown() override {
        // Undone in reverse: the registry goes while the sound library is still up, and the base
        // step, which removes the folder, comes last.
        ClearSoundRegistry();
        KitSoundEnd();
        OnlineWorld::TearDown();
    }

    // One frame of the vote with these hot keys pressed; the names of the sounds it started.
    std::vector<std::string> Frame(std::initializer_list<int> keys = {}) {
        // Both keys are released first, so a key held in one call does not carry over to the next.
        for (int code : {hotKeys.voteok, hotKeys.voteng}) keyHold[code] = 0;
        for (int code : keys) keyHold[code] = 1;
        const std::size_t before = SoundInstances().size();
        UpdateVote();
        UpdateSoundEffects();
        std::vector<std::string> started;
        const auto& now = SoundInstances();
        // New sounds are those past the old count, in the order they started. A rate that is not
        // in the table makes at() throw and fails the test.
        for (std::size_t i = before; i < now.size(); ++i) {
            started.push_back(kSoundByRate.at(GetFrequencySoundMem(now[i].handle)));
        }
        return started;
    }
    // The second byte is the vote, 1 for yes and 0 for no. Reading empties the queue, so each call
    // returns just the votes sent since the last read.
    std::vector<int> VotesSent() {
        usleep(2000);
        std::vector<int> votes;
        for (const Datagram& d : server.ReceivedOfKind(KindVote)) votes.push_back(d[1]);
        return votes;
    }
    using Sounds = std::vector<std::string>;
};

TEST_F(Vote, BothKeysInOneFrameVoteYesOnce) {
    FromServer(BuildVoteOpen({2, kVoteKick, 0, 2}));
    EXPECT_EQ(Frame({hotKeys.voteok, hotKeys.voteng}), Sounds{"vote_open"});
    // Yes wins over no, and the voted flag then keeps the later no key from sending a second vote.
    EXPECT_EQ(VotesSent(), std::vector<int>{1});
    EXPECT_TRUE(session.vote.voted);
    Frame({hotKeys.voteng});
    EXPECT_TRUE(VotesSent().empty());
}

TEST_F(Vote, TheKeysDoNothingWhileTyping) {
    FromServer(BuildVoteOpen({2, kVoteRestart, 0, 2}));
    frameState.textInputActive = true;
    Frame({hotKeys.voteng});
    EXPECT_TRUE(VotesSent().empty());
    // The key ignored while typing did not use up the vote: the same key now sends a no.
    frameState.textInputActive = false;
    Frame({hotKeys.voteng});
    EXPECT_EQ(VotesSent(), std::vector<int>{0});
}

TEST_F(Vote, EachChangeOfTheCountsSoundsOnce) {
    FromServer(BuildVoteOpen({2, kVoteRestart, 0, 3}));
    EXPECT_EQ(Frame(), Sounds{"vote_open"});
    FromServer(BuildVoteTally({3, 1, 0}));
    EXPECT_EQ(Frame(), Sounds{"vote_ok"});
    EXPECT_EQ(Frame(), Sounds{});
    // Yes goes from 1 to 2 and no from 0 to 1 in one message, so both sounds start in the same
    // frame, yes first.
    FromServer(BuildVoteTally({3, 2, 1}));
    EXPECT_EQ(Frame(), (Sounds{"vote_ok", "vote_ng"}));
}

TEST_F(Vote, TheResultSoundsOnceAndThePanelChangesThenGoes) {
    FromServer(BuildVoteOpen({2, kVoteRestart, 0, 2}));
    // Lets the opening sound play in a frame of its own, so that the next frame holds the result's
    // sound alone.
    Frame();
    FromServer(BuildVoteResult({2, kVoteRestart, 0, true}));
    EXPECT_EQ(Frame(), Sounds{"vote_accept"});
    // The result arrived during the frame before frame 1, after its vote step.
    for (int frame = 2; frame <= 28; ++frame) {
        EXPECT_EQ(Frame(), Sounds{});
        EXPECT_TRUE(VoteShowsQuestion(session.vote)) << frame;
    }
    Frame();  // frame 29: the thirtieth frame that shows the vote since the result
    EXPECT_FALSE(VoteShowsQuestion(session.vote));
    EXPECT_EQ(VoteOutcome(session.vote), "ゲームをリスタートします");
    for (int frame = 30; frame < 300; ++frame) Frame();
    EXPECT_NE(session.vote.kind, 0);
    // Frame 300. The loop before it ended at frame 299 with the vote still present.
    Frame();
    EXPECT_EQ(session.vote.kind, 0);  // gone 300 frames after the result

    // With the first vote gone a new one opens normally. Its outcome text can be read at once,
    // though the panel would still be showing the question.
    FromServer(BuildVoteOpen({2, kVoteKick, 0, 2}));
    Frame();
    FromServer(BuildVoteResult({2, kVoteKick, 0, false}));
    EXPECT_EQ(Frame(), Sounds{"vote_reject"});
    EXPECT_EQ(VoteOutcome(session.vote), "半数以上が反対しました");
}

// These texts need no session, just a view and the players that exist. The target's meaning
// depends on the kind: a slot for a kick, a difficulty number for a difficulty change.
TEST(VoteTexts, QuestionsAndOutcomes) {
    // Constructing the player puts it in slot 3, where the name lookups find it. Slot 9 has
    // nobody, so its name reads as question marks.
    CPlayer bob(3);
    bob.name = "Bob";
    struct Case {
        VoteView view;
        const char* question;
        const char* outcome;
    };
    auto view = [](int kind, int target, int result) {
        VoteView v;
        v.kind = kind;
        v.target = target;
        v.result = result;
        return v;
    };
    // Result 1 is a passed vote. A negative result is an error whose text replaces the outcome,
    // while the question stays as it was. Kind 7 is unknown and gives a placeholder for both.
    const Case cases[] = {
        {view(kVoteKick, 3, 1), "Bob をゲームから追放しますか？", "Bob をゲームから追放しています"},
        {view(kVoteKick, 9, 1), "？？？ をゲームから追放しますか？",
         "？？？ をゲームから追放しています"},
        {view(kVoteRestart, 0, 1), "ゲームをリスタートしますか？", "ゲームをリスタートします"},
        {view(kVoteDifficulty, 3, 1), "難易度を Expert に変更しますか？",
         "難易度を Expert に変更します"},
        {view(7, 0, 1), "？？？？", "？？？？"},
        {view(kVoteRestart, 0, -3), "ゲームをリスタートしますか？", "vote 値が無効です"},
        {view(kVoteRestart, 0, -2), "ゲームをリスタートしますか？",
         "連続 vote アクションは許可されていません"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VoteQuestion(c.view), c.question);
        EXPECT_EQ(VoteOutcome(c.view), c.outcome);
    }
    VoteView fromServer;
    // An initiator of 200 reads as the server itself, while 3 is looked up as a player's slot.
    fromServer.initiator = 200;
    EXPECT_EQ(VoteInitiatorName(fromServer), "Server");
    fromServer.initiator = 3;
    EXPECT_EQ(VoteInitiatorName(fromServer), "Bob");
}

}  // namespace
}  // namespace online_test
