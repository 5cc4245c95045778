// Writes the fuzz targets' seed corpus, one folder per target under the folder given: datagram
// streams of the sample messages (net/message_samples.h) and files from the programs' own
// writers, so that the corpus follows the wire and the file layouts as they change.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/input/input.h"
#include "client/input/key_config.h"
#include "client/lobby/online_settings.h"
#include "client/ranking/ranking.h"
#include "client/replay/replay_format.h"
#include "fuzz/datagram_stream.h"
#include "net/message_samples.h"
#include "net/messages.h"
#include "server/files/server_config.h"

namespace {

std::filesystem::path root;

void Write(const std::string& target, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(root / target);
    std::ofstream(root / target / name, std::ios::binary) << bytes;
}

std::string Text(const Datagram& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// One stream per datagram (from sender, after frames) and one of them all in a row.
void WriteStreams(const std::string& target, int sender, const std::vector<Datagram>& datagrams) {
    Datagram all;
    for (std::size_t i = 0; i < datagrams.size(); ++i) {
        Datagram one;
        AppendToStream(one, sender, 0, datagrams[i]);
        Write(target, "message_" + std::to_string(i), Text(one));
        AppendToStream(all, sender, static_cast<int>(i % 3), datagrams[i]);
    }
    Write(target, "all_in_a_row", Text(all));
}

// The server acts on a message that names a slot only from the participant holding it: each
// client sample goes from sender 0, which holds slot 0, and names that slot.
Datagram FromSenderZero(const MessageSample& sample) {
    Datagram bytes = sample.bytes;
    if (EntryOf(sample.message).slotAt1) bytes[1] = 0;
    return bytes;
}

void ServerDispatchSeeds() {
    std::vector<Datagram> sent;
    for (const MessageSample& sample : MessageSamples()) {
        if (sample.from == Sender::Client) sent.push_back(FromSenderZero(sample));
    }
    WriteStreams("server_dispatch", 0, sent);
    // A stranger joins, names itself and leaves; another only asks what the server is.
    Datagram stranger;
    AppendToStream(stranger, 5, 0, BuildHello(kHelloJoin));
    AppendToStream(stranger, 5, 2, BuildName(4, "Eve"));
    AppendToStream(stranger, 6, 0, BuildHello(kHelloInformation));
    AppendToStream(stranger, 5, 30, BuildDisconnect());
    Write("server_dispatch", "stranger", Text(stranger));
}

void ClientDispatchSeeds() {
    WriteStreams("client_dispatch", 0, SamplesSentBy(Sender::Server));
}

void ChatCommandSeeds() {
    // The first byte picks the speaker: 0..3 a participant, 4 the operator.
    const std::vector<std::string> commands = {"kick 2",    "restart", "reset",
                                               "diff 3",    "hard 1",  "say hello",
                                               "maxjoin 3", "reload",  "unknown 1"};
    for (std::size_t i = 0; i < commands.size(); ++i) {
        Write("chat_command", "operator_" + std::to_string(i), "\x04" + commands[i]);
        Write("chat_command", "participant_" + std::to_string(i), "\x01" + commands[i]);
    }
}

void FileSeeds() {
    CreateInputDevices(0);
    Write("key_config", "written", KeyConfigText());
    Write("key_config", "ten_values_per_line",
          "[Keyboard]\r\n0=200,208,203,205,44,45,46,47,48,1,\r\n[JoyStick]\r\n1=0,1,2,3,4,5,6,7,8,"
          "9,\r\n");

    Write("online_settings", "written", FormatOnlineSettings({"Ann", "example.org:51200", {}, {}}));
    Write("online_settings", "long_name",
          FormatOnlineSettings({"\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A"
                                "\xE3\x81\x8B\xE3\x81\x8D\xE3\x81\x8F\xE3\x81\x91",
                                "localhost",
                                {},
                                {}}));

    ServerConfig config;
    Write("server_config", "defaults", ConfigText(config));
    config.port = 51200;
    config.difficulty = 3;
    config.maxplayer = 4;
    Write("server_config", "changed", ConfigText(config));

    std::string ranking = "\xEF\xBB\xBF";
    for (RankRecord record : {RankRecord{1, 120, 3, 2, 9000, 0}, RankRecord{4, 40, 1, 0, 600, 0}})
        ranking += FormatRankLine(record) + "\r\n";
    Write("rankings", "two_records", ranking);
    Write("rankings", "short_line", "2<>17<>\n\n3<>x<>1<>1<>99");

    Replay replay;
    replay.version = "1.1.1.0";
    replay.deviceKinds = {1, 1, 0, 0};
    replay.joinFrames = {5, 30, -1, -1};
    replay.seedState.assign(625, 12345);
    replay.seedState.back() = 624;
    replay.frames.resize(90);
    for (std::size_t f = 5; f < 60; ++f) replay.frames[f].held[0] = f < 40 ? 0x22 : 0x08;
    replay.frames[5].pressed[0] = 0x22;
    replay.frames[30].held[1] = replay.frames[30].pressed[1] = 0x20;
    replay.frames[40].pressed[0] = 0x08;
    replay.frames[5].events = kReplayEventEnterJoin;
    replay.result = {ReplayEndDefeat, 2, 14, 1, 0, 85, 0xFEEDFACE};
    Write("replay_file", "two_players", EncodeReplay(replay));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
        return 2;
    }
    root = argv[1];
    ServerDispatchSeeds();
    ClientDispatchSeeds();
    ChatCommandSeeds();
    FileSeeds();
    return 0;
}
