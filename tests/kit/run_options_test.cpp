/*
 * Runs command lines through ParseRunOptions and compares the options, the leftover words and the
 * error text with what is expected. The first test walks RunOptionTable itself, so a new row is
 * checked against the parser, the help and the usage without a new test; a row with a new kind of
 * argument also needs an entry in kSampleValues. The other two tests cover refusals and the
 * effects options have on each other.
 */
#include "kit/system/run_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Parsed {
    bool ok = false;
    RunOptions options;
    std::string error;
};

// Builds an argv as main would get it, with the program name first. The pointers lead into the
// strings of arguments, so the name is inserted before any pointer is taken: inserting later could
// move the strings.
Parsed Parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "tarnox");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    Parsed parsed;
    parsed.ok =
        ParseRunOptions(static_cast<int>(argv.size()), argv.data(), &parsed.options, &parsed.error);
    return parsed;
}

// A well-formed value for each argument the table names.
const std::map<std::string, std::string> kSampleValues = {
    {"N", "7"},          {"N:PATH", "3:shot.png"}, {"MS", "5000"},   {"FILE", "run.rep"},
    {"PATH", "map.txt"}, {"OUT", "run.mp4"},       {"LINE", "bans"}, {"ja|en", "en"},
};

const FolderOwner kOwners[] = {FolderOwner::Client, FolderOwner::Server};

// Every option of the table is taken with its value (the words after it stay words), asks for
// its value when it has none, and is offered by the help and the usage of its program(s) alone.
TEST(RunOptionsTest, EveryOptionOfTheTableIsParsedAndInItsProgramsHelp) {
    for (const RunOptionRow& row : RunOptionTable()) {
        SCOPED_TRACE(row.Form());
        if (row.IsOption()) {
            // The leading replay is there for --video, which is refused without one; the other
            // options accept it beside them.
            std::vector<std::string> arguments = {"--replay", "run.rep", row.name};
            std::string value;
            if (row.argument) {
                ASSERT_TRUE(kSampleValues.count(row.argument)) << "no sample for " << row.argument;
                value = kSampleValues.at(row.argument);
                arguments.push_back(value);
            }
            // A trailing plain word shows that an option takes no more than its own value.
            arguments.push_back("word");
            const Parsed parsed = Parse(arguments);
            ASSERT_TRUE(parsed.ok) << parsed.error;
            const std::vector<std::string>& words = parsed.options.words;
            EXPECT_EQ(std::count(words.begin(), words.end(), "word"), 1);
            if (row.argument) {
                // The value must not be left among the words as it stands. For --port 7 the words
                // gain "port=7", which is not equal to "7".
                EXPECT_EQ(std::count(words.begin(), words.end(), value), 0) << "value not taken";
                const Parsed missing = Parse({row.name});
                EXPECT_FALSE(missing.ok);
                EXPECT_EQ(missing.error, std::string(row.name) + " needs a value");
            }
        }
        for (FolderOwner owner : kOwners) {
            const std::string help = RunOptionsHelp("tarnox", owner);
            const std::string usage = RunOptionsUsage("tarnox", owner);
            // The newline and indent tie the match to the start of a help line, and the closing
            // space keeps a form from matching a longer one that begins with it.
            const std::string lineStart = "\n  " + row.Form() + " ";
            const size_t at = help.find(lineStart);
            EXPECT_EQ(usage.find(" [" + row.Form() + "]") != std::string::npos,
                      row.OfferedTo(owner))
                << usage;
            if (!row.OfferedTo(owner)) {
                EXPECT_EQ(at, std::string::npos) << help;
                continue;
            }
            ASSERT_NE(at, std::string::npos) << help;
            // at is the newline before the line, so the text starts at at + 1 and runs to the next
            // newline.
            const std::string line = help.substr(at + 1, help.find('\n', at + 1) - at - 1);
            // Skips the padding between form and description. For a form of 10 characters
            // lineStart has 14, and the search starts at 13, just past the form and its space, as
            // line lacks the newline.
            EXPECT_EQ(line.substr(line.find_first_not_of(' ', lineStart.size() - 1)),
                      row.HelpFor(owner))
                << line;
        }
    }
}

TEST(RunOptionsTest, MalformedCommandLinesAreRefusedWithTheReason) {
    // Several rows sit just outside a limit: 4294967296 is one more than 32 bits hold, 999 is one
    // below the lowest clock start, and screenshot frames count from 1, so 0 is refused.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--"}, "unknown option --"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a non-negative number, not \"ten\""},
        {{"--frames", "-1"}, "--frames needs a non-negative number, not \"-1\""},
        {{"--seed", "4294967296"}, "--seed needs a number 0..4294967295, not \"4294967296\""},
        {{"--clock-start", "999"},
         "--clock-start needs milliseconds 1000..1000000000000000, not \"999\""},
        {{"--screenshot", "0:a.png"}, "--screenshot needs N:PATH, not \"0:a.png\""},
        {{"--screenshot", "5:"}, "--screenshot needs N:PATH, not \"5:\""},
        {{"--screenshot", "a.png"}, "--screenshot needs N:PATH, not \"a.png\""},
        {{"--video", "run.mp4"}, "--video needs --replay FILE"},
    };
    for (const auto& [arguments, error] : cases) {
        const Parsed parsed = Parse(arguments);
        EXPECT_FALSE(parsed.ok) << error;
        EXPECT_EQ(parsed.error, error);
    }
}

TEST(RunOptionsTest, OptionsSetWhatTheyImplyAndRepeatWhereTheyMay) {
    // --video comes before the --replay it needs, so the parser may judge that only after reading
    // all the arguments.
    const Parsed video = Parse({"--video", "run.mp4", "--replay", "run.rep"});
    ASSERT_TRUE(video.ok) << video.error;
    EXPECT_TRUE(video.options.automation.headless);
    EXPECT_TRUE(video.options.virtualClock);
    EXPECT_TRUE(video.options.noPacing);
    EXPECT_EQ(video.options.videoPath, "run.mp4");
    EXPECT_EQ(video.options.replayPath, "run.rep");

    const Parsed verify = Parse({"--verify-replay", "a.rep", "--verify-replay", "b.rep"});
    ASSERT_TRUE(verify.ok) << verify.error;
    EXPECT_TRUE(verify.options.automation.headless);
    EXPECT_EQ(verify.options.verifyReplayPaths, (std::vector<std::string>{"a.rep", "b.rep"}));

    // Takes the largest seed and a frame limit of 0, both still valid. "9:b:c.png" is split at its
    // first colon, which leaves "b:c.png" as the path.
    const Parsed clock =
        Parse({"--virtual-clock", "--clock-start", "5000", "--seed", "4294967295", "--frames", "0",
               "--screenshot", "5:a.png", "--screenshot", "9:b:c.png"});
    ASSERT_TRUE(clock.ok) << clock.error;
    EXPECT_TRUE(clock.options.noPacing);
    EXPECT_EQ(clock.options.clockStart, 5000);
    EXPECT_EQ(clock.options.seed, 4294967295u);
    EXPECT_EQ(clock.options.automation.frameLimit, 0);
    const std::vector<std::pair<int, std::string>> shots = {{5, "a.png"}, {9, "b:c.png"}};
    EXPECT_EQ(clock.options.automation.screenshots, shots);

    // --port N is the server's word port=N, in the order given.
    const Parsed server = Parse({"port=9", "--port", "7", "--command", "bans"});
    ASSERT_TRUE(server.ok) << server.error;
    EXPECT_EQ(server.options.words, (std::vector<std::string>{"port=9", "port=7"}));
    EXPECT_EQ(server.options.command, "bans");
}

}  // namespace
