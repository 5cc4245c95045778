/*
 * Pins the wire format of the network messages: the bytes the builders produce, what the parsers
 * accept or drop, and how text, health, positions and velocities are converted and limited. The
 * samples of net/message_samples.h are checked against two tables: GoldenBytes holds the exact
 * bytes of each, Layouts a parser and the shortest length it takes. Both tables find their sample
 * by its name string, so a renamed sample has to be renamed in them too. Expected datagrams are
 * written out by hand through Bytes, so that a builder and its parser cannot agree on the same
 * mistake unnoticed. The tests change no shared state and may run in any order.
 */
#include "net/messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "net/message_samples.h"

namespace {

// Takes ints so that numbers and character literals mix in one list. The cast keeps the low eight
// bits: 0xff stays 255, but 256 would silently become 0.
Datagram Bytes(std::initializer_list<int> values) {
    Datagram out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

// Appends the text's bytes without adding a NUL; embedded NULs are copied too, which the
// DetailsRequest row needs for its 111 zero bytes. The first argument is a copy, so the caller's
// datagram is unchanged.
Datagram Concat(Datagram a, const std::string& text) {
    a.insert(a.end(), text.begin(), text.end());
    return a;
}

// The exact bytes of every sample message, by its name.
struct Golden {
    // Must equal the sample's `what` exactly: it is both the argument to SampleBytes and the key
    // compared in the second half of the test below.
    const char* sample;
    Datagram expected;
};

// Numbers of two and four bytes stand low byte first: 0x56, 0x04 is 0x0456, or 1110. The length
// before a name or a chat text counts the closing NUL, so "Ann" has length 4; a chat's length
// takes two bytes, a name's one. Details differs: its texts have a length byte and no NUL.
const std::vector<Golden>& GoldenBytes() {
    static const std::vector<Golden> table = {
        {"Hello join", Bytes({0, 1, 0x56, 0x04})},
        {"Hello info", Bytes({0, 0, 0x55, 0x04})},
        {"ServerInfo", Bytes({1, 0x56, 0x04, 8, 0xff, 0xff, 3, 2})},
        {"JoinReply slot", Bytes({2, 2, 0xd2, 0x04, 1})},
        {"JoinReply full", Bytes({2, 255, 0xff, 0xff, 0})},
        {"JoinReply version", Bytes({2, 251, 0x56, 0x04})},
        {"Name", Bytes({2, 1, 4, 'A', 'n', 'n', 0})},
        {"Name empty", Bytes({2, 7, 1, 0})},
        {"Joined", Bytes({21, 0, 4, 'A', 'n', 'n', 0})},
        {"Joined relay of no name", Bytes({21, 4, 0, 'A', 'n', 'n', 0})},
        {"PlayerState", Bytes({16,   3,    2,    0x77, 0x00, 0xd0, 0x00, 0x00, 0x00, 0xe8,
                               0xff, 0xff, 0x00, 0xf8, 0xff, 0xff, 0x04, 0x03, 0x02, 0x01,
                               0xcf, 0x07, 0xfb, 0xff, 0x84, 0x03, 2,    0x21, 3})},
        {"PlayerState absent", Bytes({16, 6, 0})},
        {"PlayerProfile", Bytes({18, 5, 4, 7, 0x2c, 0x01, 0xfe, 0xff, 4, 'B', 'o', 'b', 0})},
        {"Status", Bytes({19, 10, 2})},
        {"StatusAck", Bytes({19})},
        {"Ping", Bytes({20, 4, 0x2c, 0x01})},
        {"BandRequest", Bytes({34, 255})},
        {"MapBand", Bytes({33, 0, 0, 40, 0, 3, 2, 1, 2, 3, 4, 5, 6})},
        {"DigBreak", Bytes({35, 2, 24, 0, 0xff, 0xff})},
        {"DigBreak broken", Bytes({35, 2, 1, 0, 1, 2, 19})},
        {"DigHit", Bytes({40, 7, 3, 0, 4, 0})},
        {"DigHit relay", Bytes({40, 7, 3, 0, 4, 0})},
        {"BombBlast", Bytes({36, 1, 12, 0, 0x2c, 0x01, 6, 0x90, 0x01})},
        {"BombBlast result", Bytes({36, 1, 12, 0, 0x2c, 0x01, 6, 0x90, 0x01, 2, 2, 4})},
        {"BombBlast nothing", Bytes({36, 1, 12, 0, 0x2c, 0x01, 6, 0x90, 0x01, 0})},
        {"Died", Bytes({38, 5})},
        {"Revived", Bytes({39, 5})},
        {"Chat", Bytes({48, 4, 0, 'h', 'i', '!', 0})},
        {"Chat command", Bytes({48, 8, 0, '/', 'd', 'i', 'f', 'f', ' ', '2', 0})},
        {"Chat relayed command", Bytes({48, 8, 0, '!', 'k', 'i', 'c', 'k', ' ', '1', 0})},
        {"Chat relay", Bytes({48, 3, 0, 'h', 'i', 0, 'A', 'l', 0})},
        {"ServerSay", Bytes({49, 3, 0, 'o', 'k', 0})},
        {"VoteOpen", Bytes({64, 2, 1, 6, 3})},
        {"VoteTally", Bytes({65, 3, 2, 1})},
        {"VoteResult passed", Bytes({66, 2, 3, 3, 1})},
        {"VoteResult rejected", Bytes({66, 0, 2, 0, 255})},
        {"Vote yes", Bytes({67, 1})},
        {"Vote no", Bytes({67, 0})},
        {"Vote echo", Bytes({67, 5})},
        {"DifficultyChange", Bytes({68, 3})},
        {"DetailsRequest", Concat(Bytes({96}), std::string(111, '\0'))},
        {"Details", Bytes({97, 4, 'M', 'i', 'n', 'e', 2, 0xc3, 0xa9})},
        {"Details empty", Bytes({97, 0, 0})},
        {"Disconnect", Bytes({255})},
        {"Disconnect from the server", Bytes({255})},
    };
    return table;
}

// Compares in both directions: each golden row against its sample's bytes, then each sample
// against the set of golden names, so that neither list can grow alone.
TEST(MessageLayout, EverySampleHasItsExactBytes) {
    std::set<std::string> golden;
    for (const Golden& g : GoldenBytes()) {
        golden.insert(g.sample);
        EXPECT_EQ(SampleBytes(g.sample), g.expected) << g.sample;
    }
    // Names have to be unique because SampleBytes picks a sample by name alone; insert reports a
    // second use through its `second` being false.
    std::set<std::string> samples;
    for (const MessageSample& sample : MessageSamples()) {
        EXPECT_TRUE(samples.insert(sample.what).second) << "two samples named " << sample.what;
        EXPECT_TRUE(golden.count(sample.what)) << sample.what << " has no golden bytes";
    }
}

// Each layout a side sends has a sample, and each sample keeps to the layout its row gives.
TEST(MessageTable, EveryLayoutHasASampleThatKeepsToIt) {
    // Message and sending side together, since one message may have a different layout from the
    // client than from the server.
    std::set<std::pair<int, Sender>> sampled;
    for (const MessageSample& sample : MessageSamples()) {
        const MessageEntry& entry = EntryOf(sample.message);
        const WireLayout layout = entry.From(sample.from);
        // Stops the test at once: the layout checks that follow mean nothing for a side that does
        // not send the message.
        ASSERT_TRUE(entry.SentBy(sample.from)) << sample.what << ": sent by the wrong side";
        // Has to come before the read of bytes[0] below, which an empty datagram would not allow.
        ASSERT_FALSE(sample.bytes.empty()) << sample.what;
        EXPECT_EQ(sample.bytes[0], entry.kind) << sample.what;
        // For a variable layout `bytes` is the least size, for a fixed one the exact size.
        if (layout.variable) {
            EXPECT_GE(sample.bytes.size(), layout.bytes) << sample.what;
        } else {
            EXPECT_EQ(sample.bytes.size(), layout.bytes) << sample.what;
        }
        if (entry.slotAt1) {
            EXPECT_LT(sample.bytes[1], kSlotCount) << sample.what;
        }
        sampled.insert({static_cast<int>(sample.message), sample.from});
        // What the server forwards as received reaches the others in the sender's layout.
        if (entry.relay == Relay::Forward)
            sampled.insert({static_cast<int>(sample.message), Sender::Server});
    }
    // The loop index is used as the Message value, so kMessages has to stay in the order of that
    // enumeration.
    for (std::size_t m = 0; m < std::size(kMessages); ++m) {
        for (Sender side : {Sender::Client, Sender::Server}) {
            if (!kMessages[m].SentBy(side)) continue;
            EXPECT_TRUE(sampled.count({static_cast<int>(m), side}))
                << kMessages[m].name << " from the "
                << (side == Sender::Client ? "client" : "server") << " has no sample";
        }
    }
}

TEST(MessageLayout, ShiftJisTextOnTheWire) {
    // "テスト" is 83 65 83 58 83 67 in CP932.
    EXPECT_EQ(BuildName(0, "テスト"), Bytes({2, 0, 7, 0x83, 0x65, 0x83, 0x58, 0x83, 0x67, 0}));
    // The length counts encoded bytes, not characters: two for the character and one for the NUL,
    // stored as 3, 0.
    EXPECT_EQ(BuildChat("あ"), Bytes({48, 3, 0, 0x82, 0xa0, 0}));
}

TEST(MessageLayout, NamesAreCutToSixteenBytesAtACharacterBoundary) {
    // Fifteen ASCII letters and a two-byte character: the character does not fit.
    Datagram name = BuildName(0, "abcdefghijklmnoあ");
    // Four bytes surround the text: kind, slot, length and NUL. With the last character the text
    // would be 17 bytes, so it is left out whole and 15 remain; the length byte is then 16 with
    // the NUL.
    EXPECT_EQ(name.size(), 4u + 15u);
    EXPECT_EQ(name[2], 16);
    // Received names are cut the same way.
    Datagram longName = Concat(Bytes({2, 1, 30}), std::string(20, 'x'));
    // Without this NUL the name would be dropped instead of cut. The announced length of 30 fits
    // neither the 20 letters nor the limit and does not matter.
    longName.push_back(0);
    EXPECT_EQ(ParseName(longName)->name, std::string(16, 'x'));
}

TEST(MessageParse, RoundTripsGiveBackWhatWasBuilt) {
    auto state = ParsePlayerState(SampleBytes("PlayerState"));
    ASSERT_TRUE(state);
    // The golden bytes 0x00, 0xd0, 0x00, 0x00 are 53248, which is 416 * 128: positions travel in
    // 128ths.
    EXPECT_EQ(state->x128, 416 * 128);
    EXPECT_EQ(state->vy2048, 0x01020304);
    EXPECT_EQ(state->health16, -5);
    EXPECT_EQ(state->actions, 0x21);
    EXPECT_EQ(state->facing, 3);

    // 300 needs both bytes of its field and -2 needs the sign, so a field read as one byte or as
    // unsigned fails here.
    auto profile = ParsePlayerProfile(BuildPlayerProfile({5, 4, 7, 300, -2, true, "鉱夫"}));
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->pickExperience, 300);
    EXPECT_EQ(profile->armourExperience, -2);
    EXPECT_EQ(profile->name, "鉱夫");
    EXPECT_TRUE(profile->nameGiven);

    auto reply = ParseJoinReply(BuildJoinReply(3, -1, 2));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, 3);
    EXPECT_EQ(reply->reachedRow, -1);
    EXPECT_EQ(reply->difficulty, 2);
    // A version refusal has the kind of a join reply but is a byte shorter, 4 against 5, and holds
    // the server's version where a slot reply holds the reached row. The parser has to look at the
    // code before it reads the rest.
    auto refusal = ParseJoinReply(BuildVersionRefusal());
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->code, kRefusedVersion);
    EXPECT_EQ(refusal->serverVersion, ProtocolVersion);

    // A negative column and a power of 32767, the largest signed 16-bit value, show that both
    // fields keep their full signed range.
    auto blast = ParseBlastResult(BuildBlastResult({1, -3, 2000, 12, 32767, {9, 8, 7}}));
    ASSERT_TRUE(blast);
    EXPECT_EQ(blast->column, -3);
    EXPECT_EQ(blast->power, 32767);
    EXPECT_EQ(blast->broken, (std::vector<std::uint8_t>{9, 8, 7}));

    auto result = ParseVoteResult(BuildVoteResult({1, kVoteKick, 4, false}));
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->passed);
    EXPECT_EQ(result->target, 4);

    auto relay = ParseChatRelay(*BuildChatRelay(BuildChat("やあ"), "太郎"));
    ASSERT_TRUE(relay);
    EXPECT_EQ(relay->text, "やあ");
    EXPECT_EQ(relay->name, "太郎");
}

// A parser reduced to "did it accept the datagram".
using Accepts = std::function<bool(ByteSpan)>;
// Reduces parsers with different result types to one signature by keeping only whether a value
// came back, so that Layouts can hold them in one vector. IsDetailsRequest and IsDisconnect
// already answer yes or no and go in without it.
template <typename Parser>
Accepts AcceptsWith(Parser parser) {
    // The parser is captured by copy, since the returned function outlives this call.
    return [parser](ByteSpan data) { return parser(data).has_value(); };
}

// One layout to try: a valid sample, and the parser for the side and form it belongs to.
struct Layout {
    const char* sample;
    std::size_t minimum;  // every shorter prefix is dropped
    Accepts parse;
};

// A kind has several rows where its layouts differ in length or parser, as DigBreak (6 bytes) and
// DigBreak broken (7). The minimum is usually the sample's whole length; Hello join is 4 bytes
// long but has 2 here, because its version may be left out.
std::vector<Layout> Layouts() {
    return {
        {"ServerInfo", 8, AcceptsWith(ParseServerInfo)},
        {"JoinReply slot", 5, AcceptsWith(ParseJoinReply)},
        {"JoinReply version", 4, AcceptsWith(ParseJoinReply)},
        {"Name", 7, AcceptsWith(ParseName)},
        {"Joined", 7, AcceptsWith(ParseJoined)},
        {"PlayerState", 29, AcceptsWith(ParsePlayerState)},
        {"PlayerState absent", 3, AcceptsWith(ParsePlayerState)},
        {"PlayerProfile", 13, AcceptsWith(ParsePlayerProfile)},
        {"Status", 3, AcceptsWith(ParseStatus)},
        {"Ping", 4, AcceptsWith(ParsePing)},
        {"BandRequest", 2, AcceptsWith(ParseBandRequest)},
        {"MapBand", 13, AcceptsWith(ParseMapBand)},
        {"DigBreak", 6, AcceptsWith(ParseDigBreakReport)},
        {"DigBreak broken", 7, AcceptsWith(ParseDigBroken)},
        {"DigHit", 6, AcceptsWith(ParseDigHit)},
        {"BombBlast", 9, AcceptsWith(ParseBombBlastReport)},
        {"BombBlast result", 12, AcceptsWith(ParseBlastResult)},
        {"Died", 2, AcceptsWith(ParseDied)},
        {"Revived", 2, AcceptsWith(ParseRevived)},
        {"Chat", 7, AcceptsWith(ParseChat)},
        {"Chat relay", 9, AcceptsWith(ParseChatRelay)},
        {"ServerSay", 6, AcceptsWith(ParseServerSay)},
        {"VoteOpen", 5, AcceptsWith(ParseVoteOpen)},
        {"VoteTally", 4, AcceptsWith(ParseVoteTally)},
        {"VoteResult passed", 5, AcceptsWith(ParseVoteResult)},
        {"Vote yes", 2, AcceptsWith(ParseVote)},
        {"DifficultyChange", 2, AcceptsWith(ParseDifficultyChange)},
        {"Hello join", 2, AcceptsWith(ParseHello)},
        {"Details", 9, AcceptsWith(ParseDetails)},
        {"DetailsRequest", kDetailsRequestBytes, IsDetailsRequest},
        {"Disconnect", 1, IsDisconnect},
    };
}

TEST(MessageParse, EveryPrefixShorterThanTheLayoutIsDropped) {
    for (const Layout& layout : Layouts()) {
        const Datagram valid = SampleBytes(layout.sample);
        // The whole sample has to pass first; otherwise a parser that refuses everything would
        // pass the loop below.
        EXPECT_TRUE(layout.parse(valid)) << layout.sample;
        // Starts with an empty datagram and stops before the minimum: for Hello join lengths 0 and
        // 1 are tried, while 2 is already valid.
        for (std::size_t length = 0; length < layout.minimum; ++length) {
            ByteSpan prefix(valid.data(), length);
            EXPECT_FALSE(layout.parse(prefix)) << layout.sample << " cut to " << length;
        }
    }
}

TEST(MessageParse, AnotherKindIsDropped) {
    for (const Layout& layout : Layouts()) {
        Datagram other = SampleBytes(layout.sample);
        // The next number is often a real kind, as 66 becoming 67, so a parser has to check the
        // kind itself and not just the length. The cast wraps Disconnect's 255 to 0.
        other[0] = static_cast<std::uint8_t>(other[0] + 1);
        EXPECT_FALSE(layout.parse(other)) << layout.sample;
    }
}

// Slots run from 0 to 7. The same datagram is tried with 8 and then 7, so a refusal can come only
// from the slot byte.
TEST(MessageParse, ASlotAboveSevenMakesTheMessageVoid) {
    std::set<Message> checked;
    for (const MessageSample& sample : MessageSamples()) {
        if (!EntryOf(sample.message).slotAt1) continue;
        for (const Layout& layout : Layouts()) {
            if (std::string(layout.sample) != sample.what) continue;
            Datagram eight = sample.bytes;
            eight[1] = 8;
            EXPECT_FALSE(layout.parse(eight)) << sample.what;
            eight[1] = 7;
            EXPECT_TRUE(layout.parse(eight)) << sample.what;
            checked.insert(sample.message);
        }
    }
    // Without this loop a message whose samples have no row in Layouts would be skipped above and
    // the test would still pass.
    for (const MessageEntry& entry : kMessages) {
        if (entry.slotAt1) {
            // The entry's distance from the start of the table is its Message value; the loop has
            // to take entries by reference for that address to lie in the table.
            EXPECT_TRUE(checked.count(static_cast<Message>(&entry - kMessages)))
                << entry.name << " names a slot but no parser of it was tried";
        }
    }
}

// The server's relay of a name is the participant's own `Name` under the kind `Joined`, byte for
// byte, as older servers relayed it.
TEST(JoinedRelay, IsTheNameRetagged) {
    // The last name has length 0 although "Eve" follows. The relay has to keep that 0 and not
    // count the text again, so the parsed name must remember that none was given.
    for (const Datagram& name : {SampleBytes("Name"), SampleBytes("Name empty"),
                                 BuildName(3, "テスト"), Bytes({2, 6, 0, 'E', 'v', 'e', 0})}) {
        Datagram retagged = name;
        retagged[0] = KindJoined;
        ASSERT_TRUE(ParseName(name));
        EXPECT_EQ(BuildJoinedRelay(*ParseName(name)), retagged);
    }
}

// These samples end in a string, so their last byte is its NUL. Overwriting it keeps the size,
// which leaves the absent NUL as the sole reason to drop the message. In "Chat relay" it is the
// name's NUL that goes; the text keeps its own.
TEST(MessageParse, AStringWithoutItsNulInsideTheDatagramIsDropped) {
    for (const char* message :
         {"Name", "Joined", "PlayerProfile", "Chat", "Chat relay", "ServerSay"}) {
        Datagram noNul = SampleBytes(message);
        noNul.back() = 'z';
        for (const Layout& layout : Layouts()) {
            if (std::string(layout.sample) != message) continue;
            EXPECT_FALSE(layout.parse(noNul)) << message;
        }
    }
}

// The name announces 200 bytes and the chat 0x7f00, or 32512, far past their ends. Both are read
// up to the NUL, and the "xy" after the name is ignored.
TEST(MessageParse, TheNulWinsOverALengthThatDisagrees) {
    Datagram name = Bytes({2, 1, 200, 'A', 'l', 0, 'x', 'y'});
    ASSERT_TRUE(ParseName(name));
    EXPECT_EQ(ParseName(name)->name, "Al");
    Datagram chat = Bytes({48, 0x00, 0x7f, 'o', 'k', 0});
    EXPECT_EQ(ParseChat(chat)->text, "ok");
    // A zero length byte says no name is carried.
    Datagram joined = Bytes({21, 4, 0, 0});
    ASSERT_TRUE(ParseJoined(joined));
    EXPECT_FALSE(ParseJoined(joined)->nameGiven);
}

// Two bytes carry no version, which is reported as -1; 0x55, 0x04 is 0x0455, or 1109. Unlike a
// name or a details answer, a hello with bytes left over is dropped.
TEST(MessageParse, HelloAcceptsTwoToFourBytes) {
    EXPECT_EQ(ParseHello(Bytes({0, 0}))->version, -1);
    EXPECT_EQ(ParseHello(Bytes({0, 1, 0x55, 0x04}))->version, 1109);
    EXPECT_FALSE(ParseHello(Bytes({0, 1, 0x56, 0x04, 0})));
    EXPECT_FALSE(ParseHello(Bytes({0})));
}

TEST(MessageParse, ABandAnnouncingMoreCellsThanItCarriesIsDropped) {
    // 25 by 20 announces 500 cells and 499 follow.
    Datagram band = BuildMapBand({0, 0, 25, 20, std::vector<std::uint8_t>(499, 1)});
    EXPECT_FALSE(ParseMapBand(band));
    Datagram blast = BuildBlastResult({1, 2, 3, 4, 5, {6, 7}});
    // Byte 9 counts the broken cells, right after the nine bytes a blast report has. It now says 3
    // while 2 follow.
    blast[9] = 3;
    EXPECT_FALSE(ParseBlastResult(blast));
}

// A vote passes only with an outcome above zero: 127 passes, 128 is read as -128 and fails, and 0
// fails. The outcome itself is kept as received, 3 staying 3.
TEST(MessageParse, VoteResultOutcomeIsASignedByte) {
    EXPECT_TRUE(ParseVoteResult(Bytes({66, 0, 1, 1, 127}))->passed);
    EXPECT_FALSE(ParseVoteResult(Bytes({66, 0, 1, 1, 128}))->passed);
    EXPECT_FALSE(ParseVoteResult(Bytes({66, 0, 1, 1, 0}))->passed);
    EXPECT_EQ(ParseVoteResult(Bytes({66, 0, 1, 1, 128}))->outcome, -128);
    EXPECT_EQ(ParseVoteResult(Bytes({66, 0, 1, 1, 3}))->outcome, 3);
}

TEST(WireText, BytesThatDoNotConvertAndControlCharactersBecomeQuestionMarks) {
    // 0x81 0x20 is a lead byte with an invalid trail; 0x0a and 0x1b are controls.
    Datagram chat = Bytes({48, 9, 0, 'a', 0x0a, 0x1b, 'b', 0x81, 0x20, 'c', 0});
    std::string text = ParseChat(chat)->text;
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    // Each control character becomes one mark. What the invalid pair turns into is left open: only
    // the start, the last letter and the lack of control characters are checked.
    EXPECT_EQ(text.substr(0, 4), "a??b");
    EXPECT_EQ(text.back(), 'c');
    // The cast matters where char is signed: bytes of 0x80 and above would be negative there and
    // count as control characters.
    for (char c : text) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20);
    // A forged log line through a name.
    Datagram name = Bytes({2, 0, 5, 'A', '\r', '\n', 'B', 0});
    EXPECT_EQ(ParseName(name)->name, "A??B");
}

TEST(ChatRelay, TheNameFollowsTheTextAndTheRelayNeverExceeds1024Bytes) {
    // The length, 3, covers the text and its NUL alone; the name follows with no length of its own
    // and ends at its NUL.
    EXPECT_EQ(*BuildChatRelay(BuildChat("hi"), "Al"), Bytes({48, 3, 0, 'h', 'i', 0, 'A', 'l', 0}));
    // Trailing bytes after the text's NUL are replaced by the name.
    Datagram padded = Bytes({48, 3, 0, 'h', 'i', 0, 'x', 'x', 'x'});
    // An empty name still adds its NUL, so the relay always has a second string to read.
    EXPECT_EQ(*BuildChatRelay(padded, ""), Bytes({48, 3, 0, 'h', 'i', 0, 0}));

    // A text of 1016 bytes and a name of 3 make 3 + 1017 + 4 = 1024 bytes: relayed.
    Datagram fits = BuildChat(std::string(1016, 'a'));
    ASSERT_TRUE(BuildChatRelay(fits, "Bob"));
    EXPECT_EQ(BuildChatRelay(fits, "Bob")->size(), 1024u);
    // Two letters more make 3 + 1017 + 6 = 1026 bytes, and there is no relay at all: neither the
    // text nor the name is shortened to fit.
    EXPECT_FALSE(BuildChatRelay(fits, "Bobby"));
    EXPECT_FALSE(BuildChatRelay(Bytes({48, 2, 0, 'a'}), "Al"));
}

TEST(ChatBuild, TextIsCutSoThatTheDatagramFits) {
    // The result has to be exactly the limit, not just below it: with one-byte letters no room may
    // be left over.
    EXPECT_EQ(BuildChat(std::string(5000, 'a')).size(),
              static_cast<std::size_t>(kMaxDatagramBytes));
    EXPECT_EQ(BuildServerSay(std::string(5000, 'a')).size(),
              static_cast<std::size_t>(kMaxDatagramBytes));
}

// Health travels in sixteenths. 0.3 is 4.8 of them and goes out as 5, so a little health left does
// not arrive as 0/16; 5 comes back as 0 whole points. With the second argument true a positive
// health goes out as 0, while a negative one is kept: -2 gives -32.
TEST(PlayerStateFixedPoint, HealthRoundsUpOnTheWayOutAndTruncatesOnTheWayIn) {
    EXPECT_EQ(EncodeHealth(0.3, false), 5);
    EXPECT_EQ(DecodeHealth(5), 0);
    EXPECT_EQ(EncodeHealth(1.5, false), 24);
    EXPECT_EQ(DecodeHealth(24), 1);
    EXPECT_EQ(EncodeHealth(7.0, true), 0);
    EXPECT_EQ(EncodeHealth(-2.0, true), -32);
    EXPECT_EQ(DecodeHealth(-17), -1);
    // Too large a health stops at the greatest signed 16-bit value instead of wrapping round.
    EXPECT_EQ(EncodeHealth(1e9, false), 32767);
}

// Positions are in 128ths and velocities in 2048ths. 1.999 * 128 is 255.87 and becomes 255, and
// -1.999 becomes -255, not -256 as rounding down would give.
TEST(PlayerStateFixedPoint, PositionsAndVelocitiesTruncateTowardZero) {
    EXPECT_EQ(EncodePosition(1.999), 255);
    EXPECT_EQ(EncodePosition(-1.999), -255);
    EXPECT_EQ(EncodeVelocity(-0.0001), 0);
    EXPECT_EQ(EncodeVelocity(1.5), 3072);
    EXPECT_DOUBLE_EQ(DecodePosition(416 * 128), 416.0);
    EXPECT_DOUBLE_EQ(DecodeVelocity(-1024), -0.5);
    // The value has to be limited before it is converted, as C++ leaves the conversion of an
    // out-of-range double to int undefined.
    EXPECT_EQ(EncodePosition(1e30), 2147483647);
}

}  // namespace

namespace {
// The request has one fixed size: its kind and 111 zero bytes, 112 in all. One byte less is
// refused, as is the bare kind, because the bound on the answer tested below is measured against
// this size.
TEST(DetailsRequest, PaddedAndShorterOnesAreDropped) {
    const Datagram request = BuildDetailsRequest();
    ASSERT_EQ(request.size(), kDetailsRequestBytes);
    EXPECT_EQ(request[0], KindDetailsRequest);
    EXPECT_TRUE(IsDetailsRequest(request));
    EXPECT_FALSE(IsDetailsRequest(ByteSpan(request).first(kDetailsRequestBytes - 1)));
    EXPECT_FALSE(IsDetailsRequest(Bytes({96})));
    EXPECT_FALSE(IsDetailsRequest(BuildHello(kHelloInformation)));
}

// The longest texts a server may hold still give an answer at most 1.5 times its request.
TEST(DetailsAnswer, NeverMoreThanHalfAgainItsRequest) {
    const std::string longName(200, 'n');
    std::string longDescription;
    for (int i = 0; i < 100; ++i) longDescription += "説";
    const Datagram answer = BuildDetails({longName, longDescription});
    // Whole numbers stand for answer <= 1.5 * request. The cut texts give 2 + 40 + 1 + 120 = 163
    // bytes, and one and a half requests are 168, so a higher text limit soon needs a larger
    // request.
    EXPECT_LE(answer.size() * 2, BuildDetailsRequest().size() * 3);
    const auto parsed = ParseDetails(answer);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->name, std::string(kMaxServerNameBytes, 'n'));
    EXPECT_EQ(parsed->description.size(), 120u);  // forty whole three-byte characters
}

TEST(DetailsAnswer, CheckedLengthsAndCleanText) {
    struct Case {
        const char* what;
        Datagram bytes;
        // Empty where the whole answer has to be dropped, not just one of its texts.
        std::optional<DetailsMsg> expected;
    };
    // One byte above the limit of 40. All 41 letters and a zero description length follow, so the
    // answer is complete and only the limit can be the reason to drop it.
    Datagram tooLongName = Bytes({97, 41});
    tooLongName.resize(2 + 41, 'a');
    tooLongName.push_back(0);
    const Case cases[] = {
        {"plain", Bytes({97, 2, 'a', 'b', 1, 'c'}), DetailsMsg{"ab", "c"}},
        {"kind only", Bytes({97}), std::nullopt},
        {"no description length", Bytes({97, 1, 'a'}), std::nullopt},
        {"name past the end", Bytes({97, 5, 'a', 'b', 0}), std::nullopt},
        {"description past the end", Bytes({97, 0, 3, 'a'}), std::nullopt},
        {"name above its limit", tooLongName, std::nullopt},
        {"broken UTF-8 and controls", Bytes({97, 3, 0xe3, 0x81, 'x', 2, '\n', 0xff}),
         DetailsMsg{"??x", "??"}},
        {"overlong and surrogate", Bytes({97, 2, 0xc0, 0xaf, 3, 0xed, 0xa0, 0x80}),
         DetailsMsg{"??", "???"}},
        {"trailing bytes ignored", Bytes({97, 0, 0, 9, 9}), DetailsMsg{"", ""}},
        {"another kind", Bytes({96, 0, 0}), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseDetails(c.bytes);
        // Both must agree before anything is compared; a case that is dropped as expected has no
        // texts and goes on to the next.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.what;
        if (!parsed) continue;
        EXPECT_EQ(parsed->name, c.expected->name) << c.what;
        EXPECT_EQ(parsed->description, c.expected->description) << c.what;
    }
}

TEST(DetailsAnswer, TextsAreCutAtACharacterBoundary) {
    std::string name = std::string(38, 'a') + "あ";  // 41 bytes: the last character goes whole
    // Two bytes of the character would still fit under 40, but the cut goes back to its start and
    // leaves 38.
    EXPECT_EQ(ParseDetails(BuildDetails({name, ""}))->name, std::string(38, 'a'));
}
}  // namespace
