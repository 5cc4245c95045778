/*
 * Feeds scripted keyboard, mouse, pad, text and window events into the program at chosen passes of
 * its frame loop, and writes the screenshots due on a pass. ApplyRunOptions stores the settings
 * and has LoadInputScript turn the script's text into one list sorted by iteration. KitBeginFrame
 * raises the iteration count and applies the events that have fallen due; the drawing and
 * screenshot checks compare against the same count, so they have to follow it within a pass.
 * KitAutomationStart rewinds a loaded script but keeps it, while KitAutomationEnd discards it.
 */
#include "kit/system/automation.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "kit/core/clock.h"
#include "kit/core/error_log.h"
#include "kit/core/files.h"
#include "kit/core/random.h"
#include "kit/draw/text_boxes.h"
#include "kit/system/automation_internal.h"
#include "kit/system/input_internal.h"
#include "kit/system/key_codes.h"
#include "kit/system/run_options.h"
#include "kit/system/screenshot.h"

namespace {

constexpr int kMaxScriptPads = 16;
constexpr int kStickLimit = 1000;
constexpr int kHatLimit = 36000;
// Clicks are in back-buffer pixels; a click beyond the buffer reaches nothing there.
constexpr int kClickLimit = 100000;

// A tap has no kind of its own: ParseLine turns it into two Key events.
enum class EventKind { Key, PadButton, Hat, Stick, Click, Text, Compose, Focus, Close };

// Which fields carry meaning depends on kind; the others keep their defaults and Apply does not
// read them.
struct ScriptEvent {
    int iteration = 0;
    EventKind kind = EventKind::Close;
    int pad = 0;      // pad number, or the key code
    int a = 0;        // button bit, hat value, stick or click x
    int b = 0;        // stick or click y
    bool on = false;  // key or button down, focus gained
    std::string text;
};

// Shared by the whole file. Events before nextEvent have been applied already, and those from it
// onwards are still to come in rising order of iteration.
struct AutomationState {
    KitAutomation settings;
    std::vector<ScriptEvent> events;  // in the order they apply
    size_t nextEvent = 0;
    // One more than the highest pad number used, not the number of different pads: a script that
    // uses only pad 3 gives 4.
    int scriptPads = 0;
    // 0 until the first KitBeginFrame, which makes it 1, the lowest iteration a script may name.
    int iteration = 0;
    bool closed = false;
    KitKeySink keySink = KitKeyEvent;
};

AutomationState automation;

// Splits a script line into words; a word starting with a double quote runs to the closing
// quote, with \" and \\ taken as the quote and the backslash. False with reason on a bad quote.
bool SplitWords(const std::string& line, std::vector<std::string>* words, std::vector<bool>* quoted,
                std::string* reason) {
    // Both lists grow together, so quoted[i] tells whether words[i] was written in quotes. A quote
    // matters only where a word starts: ab"c is one plain word, quote included.
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
                        *reason = "only \\\" and \\\\ may follow a backslash";
                        return false;
                    }
                    // The escaped character replaces the backslash and skips the closing-quote
                    // test above, so "a\"b" gives a"b.
                    c = line[i++];
                }
                word.push_back(c);
            }
            if (!closed) {
                *reason = "a quoted text has no closing quote";
                return false;
            }
            // Stored even when empty, so "" counts as a word.
            words->push_back(word);
            quoted->push_back(true);
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word.push_back(line[i++]);
            words->push_back(word);
            quoted->push_back(false);
        }
    }
    return true;
}

// Accepts a decimal number only if it takes up the whole word and lies in low..high: 12x is
// refused because strtol stops at the x. On failure out keeps its old value.
bool ParseInt(const std::string& word, int low, int high, int* out) {
    if (word.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // otherwise look like a failure here.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    *out = static_cast<int>(value);
    return true;
}

bool ParseKeyCode(const std::string& word, int* code, std::string* reason) {
    // Numbers are tried first, so a word such as 5 means key code 5 even if a key goes by that
    // name. A number out of range still gets the name lookup before it is refused.
    if (ParseInt(word, 1, kKeyCodeCount - 1, code)) return true;
    int named = KeyCodeFromName(word);
    if (named > 0) {
        *code = named;
        return true;
    }
    *reason = "unknown key '" + word + "'";
    return false;
}

// Parses one event line into events (a tap gives two). False with reason when it does not parse.
bool ParseLine(const std::string& line, std::vector<ScriptEvent>* out, std::string* reason) {
    std::vector<std::string> words;
    std::vector<bool> quoted;
    if (!SplitWords(line, &words, &quoted, reason)) return false;
    ScriptEvent e;
    // Reading words[0] relies on the caller having skipped blank lines. The upper limit leaves
    // room for a tap's hold: INT_MAX / 2 plus INT_MAX / 4 still fits in an int.
    if (!ParseInt(words[0], 1, INT_MAX / 2, &e.iteration)) {
        *reason =
            "the line must start with an iteration number (1 or more), not '" + words[0] + "'";
        return false;
    }
    // Left empty when the line holds just a number, which leads to the missing-event message in
    // the last branch.
    const std::string what = words.size() > 1 ? words[1] : "";
    const size_t n = words.size();
    // The count includes the iteration number and the event's name, so "5 close" has two words.
    auto expect = [&](size_t count, const char* form) {
        if (n == count) return true;
        *reason = std::string("expected '") + form + "'";
        return false;
    };
    auto downOrUp = [&](const std::string& w) {
        if (w == "down" || w == "up") return true;
        *reason = "expected down or up, not '" + w + "'";
        return false;
    };
    auto padNumber = [&](const std::string& w) {
        if (ParseInt(w, 0, kMaxScriptPads - 1, &e.pad)) return true;
        *reason = "pad must be 0.." + std::to_string(kMaxScriptPads - 1) + ", not '" + w + "'";
        return false;
    };
    if (what == "key") {
        if (!expect(4, "N key CODE down|up") || !ParseKeyCode(words[2], &e.pad, reason) ||
            !downOrUp(words[3]))
            return false;
        e.kind = EventKind::Key;
        e.on = words[3] == "down";
        out->push_back(e);
    } else if (what == "tap") {
        // Three words pass straight away; any other count goes through expect, which lets four
        // pass and words the error for the rest.
        if (n != 3 && !expect(4, "N tap CODE [K]")) return false;
        if (!ParseKeyCode(words[2], &e.pad, reason)) return false;
        int hold = 1;
        if (n == 4 && !ParseInt(words[3], 1, INT_MAX / 4, &hold)) {
            *reason = "the hold K must be 1 or more, not '" + words[3] + "'";
            return false;
        }
        e.kind = EventKind::Key;
        e.on = true;
        out->push_back(e);
        e.on = false;
        // The same event is reused for the release: "10 tap 30 3" presses key 30 at iteration 10
        // and releases it at 13. Without K the release comes one iteration after the press.
        e.iteration += hold;
        out->push_back(e);
    } else if (what == "pad") {
        if (!expect(5, "N pad P BIT down|up") || !padNumber(words[2])) return false;
        if (!ParseInt(words[3], 4, 31, &e.a)) {
            *reason = "button bit must be 4..31, not '" + words[3] + "'";
            return false;
        }
        if (!downOrUp(words[4])) return false;
        e.kind = EventKind::PadButton;
        e.on = words[4] == "down";
        out->push_back(e);
    } else if (what == "hat") {
        if (!expect(4, "N hat P VALUE") || !padNumber(words[2])) return false;
        if (!ParseInt(words[3], -1, kHatLimit - 1, &e.a)) {
            *reason = "hat value must be -1 or 0..35999, not '" + words[3] + "'";
            return false;
        }
        e.kind = EventKind::Hat;
        out->push_back(e);
    } else if (what == "stick") {
        if (!expect(5, "N stick P X Y") || !padNumber(words[2])) return false;
        if (!ParseInt(words[3], -kStickLimit, kStickLimit, &e.a) ||
            !ParseInt(words[4], -kStickLimit, kStickLimit, &e.b)) {
            *reason = "stick values must be -1000..1000";
            return false;
        }
        e.kind = EventKind::Stick;
        out->push_back(e);
    } else if (what == "click") {
        if (!expect(4, "N click X Y")) return false;
        if (!ParseInt(words[2], 0, kClickLimit, &e.a) ||
            !ParseInt(words[3], 0, kClickLimit, &e.b)) {
            *reason = "click coordinates must be 0.." + std::to_string(kClickLimit);
            return false;
        }
        e.kind = EventKind::Click;
        out->push_back(e);
    } else if (what == "text" || what == "compose") {
        if (!expect(3, "N text|compose \"STRING\"")) return false;
        // Quotes are required even for a single word, so that "5 text hello" with a bare hello is
        // an error rather than a second way to write it.
        if (!quoted[2]) {
            *reason = "the text must be in double quotes";
            return false;
        }
        e.kind = what == "text" ? EventKind::Text : EventKind::Compose;
        e.text = words[2];
        out->push_back(e);
    } else if (what == "focus") {
        if (!expect(3, "N focus lost|gained")) return false;
        if (words[2] != "lost" && words[2] != "gained") {
            *reason = "expected lost or gained, not '" + words[2] + "'";
            return false;
        }
        e.kind = EventKind::Focus;
        e.on = words[2] == "gained";
        out->push_back(e);
    } else if (what == "close") {
        if (!expect(2, "N close")) return false;
        e.kind = EventKind::Close;
        out->push_back(e);
    } else {
        *reason = what.empty() ? "an event is missing after the iteration number"
                               : "unknown event '" + what + "'";
        return false;
    }
    return true;
}

void Apply(const ScriptEvent& e) {
    switch (e.kind) {
        case EventKind::Key:
            // For keys, the pad field holds the key code.
            automation.keySink(e.pad, e.on, false);
            break;
        case EventKind::PadButton:
            KitScriptPadButton(e.pad, e.a, e.on);
            break;
        case EventKind::Hat:
            KitScriptPadHat(e.pad, e.a);
            break;
        case EventKind::Stick:
            KitScriptPadStick(e.pad, e.a, e.b);
            break;
        case EventKind::Click:
            KitMouseClick(e.a, e.b, true);
            break;
        case EventKind::Text:
            KitKeyInputText(e.text);
            break;
        case EventKind::Compose:
            KitKeyInputCompose(e.text);
            break;
        case EventKind::Focus:
            KitFocusEvent(e.on);
            break;
        case EventKind::Close:
            // Only raises a flag, which KitScriptClosed reports; later events of the same
            // iteration are still applied.
            automation.closed = true;
            break;
    }
}

}  // namespace

// Replaces the settings alone; it neither loads the script they name nor drops one already loaded.
void SetKitAutomation(const KitAutomation& settings) {
    automation.settings = settings;
}

const KitAutomation& GetKitAutomation() {
    return automation.settings;
}

bool LoadInputScript(const std::string& path, std::string* error) {
    std::string contents;
    if (!ReadWholeFile(path, &contents)) {
        if (error) *error = path + ":0: the script cannot be read";
        return false;
    }
    struct Numbered {
        ScriptEvent event;
        size_t order;
    };
    std::vector<Numbered> parsed;
    std::istringstream lines(contents);
    std::string line;
    int lineNumber = 0;
    int lastIteration = 0;
    int scriptPads = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Also removes the carriage return of Windows line endings, which would otherwise stick to
        // the last word and make "down" unrecognisable.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        // A # opens a comment only as the first visible character. After an event it is one more
        // word and fails the word count.
        if (first == std::string::npos || line[first] == '#') continue;
        std::vector<ScriptEvent> events;
        std::string reason;
        if (!ParseLine(line, &events, &reason)) {
            if (error) *error = path + ":" + std::to_string(lineNumber) + ": " + reason;
            return false;
        }
        // Lines must not go back in time, though equal iterations are fine. Only the first event
        // counts, so after "10 tap 30 5" a line for iteration 12 is accepted although the release
        // waits until 15.
        if (events[0].iteration < lastIteration) {
            if (error) {
                *error = path + ":" + std::to_string(lineNumber) + ": iteration " +
                         std::to_string(events[0].iteration) + " comes after iteration " +
                         std::to_string(lastIteration);
            }
            return false;
        }
        lastIteration = events[0].iteration;
        for (const ScriptEvent& e : events) {
            bool padEvent = e.kind == EventKind::PadButton || e.kind == EventKind::Hat ||
                            e.kind == EventKind::Stick;
            // Pads are numbered from 0, hence the + 1.
            if (padEvent) scriptPads = std::max(scriptPads, e.pad + 1);
            parsed.push_back(Numbered{e, parsed.size()});
        }
    }
    // A tap's release lands later than the lines that follow it; events of one iteration keep
    // the order of the lines that made them.
    std::stable_sort(parsed.begin(), parsed.end(), [](const Numbered& a, const Numbered& b) {
        // Comparing iterations alone is enough because the sort is stable: the release from "10
        // tap 30 2" falls on 12 and stays ahead of a later line "12 key 30 down", so the key ends
        // up down.
        return a.event.iteration < b.event.iteration;
    });
    automation.events.clear();
    for (const Numbered& n : parsed) automation.events.push_back(n.event);
    // The iteration count is left as it is. If a script is loaded in the middle of a run, its
    // events for iterations already past are all applied at the next KitBeginFrame.
    automation.nextEvent = 0;
    automation.scriptPads = scriptPads;
    automation.closed = false;
    return true;
}

void KitBeginFrame() {
    ++automation.iteration;
    // The first pass runs at the clock's starting time; the virtual clock moves on from the second
    // pass.
    if (automation.iteration > 1 && VirtualClockActive()) AdvanceVirtualClock();
    KitNewClickFrame();
    // Applies each event once, in list order. The test is <= rather than ==, so an event whose
    // iteration has gone by is delivered late instead of blocking those behind it.
    while (automation.nextEvent < automation.events.size() &&
           automation.events[automation.nextEvent].iteration <= automation.iteration) {
        Apply(automation.events[automation.nextEvent++]);
    }
}

// Unless drawing is restricted to screenshots, every pass is drawn. Otherwise the test must match
// the one in KitWriteDueScreenshots, or a picture would be saved from a pass that was not drawn.
bool KitDrawingWanted() {
    if (!automation.settings.drawOnlyForScreenshots) return true;
    for (const auto& [iteration, path] : automation.settings.screenshots) {
        if (iteration == automation.iteration) return true;
    }
    return false;
}

int KitIterationNumber() {
    return automation.iteration;
}

// ---- internal ----

void KitAutomationStart(KitKeySink keySink) {
    automation.keySink = keySink;
    // Events and scriptPads are kept, so a script loaded before the start still plays. The next
    // KitBeginFrame is iteration 1 again.
    automation.iteration = 0;
    automation.nextEvent = 0;
    automation.closed = false;
}

void KitAutomationEnd() {
    // The script goes, but the settings stay. The restart below also puts KitKeyEvent back, so no
    // key sink from the finished run remains.
    automation.events.clear();
    automation.scriptPads = 0;
    KitAutomationStart(KitKeyEvent);
}

int KitScriptPadCount() {
    return automation.scriptPads;
}

// Stays true after a close event until the next script load, start or end.
bool KitScriptClosed() {
    return automation.closed;
}

// Has to run before the next KitBeginFrame changes the count. A failed write is logged and the
// loop carries on, so a picture is still attempted when its boxes could not be written.
void KitWriteDueScreenshots() {
    for (const auto& [iteration, path] : automation.settings.screenshots) {
        if (iteration != automation.iteration) continue;
        // The boxes first: whoever sees the picture finds its boxes beside it.
        const std::string boxesPath = path + ".boxes";
        if (automation.settings.textBoxes &&
            !WriteFileAtomically(boxesPath, TextBoxLines(PresentedTextBoxes()))) {
            ErrorLogAdd("text boxes could not be written: " + boxesPath);
        }
        if (!SaveScreenshot(path)) ErrorLogAdd("screenshot could not be written: " + path);
    }
}

// Only a script that fails to load makes this return false, and by then the seed, clock and
// automation settings are already in force.
bool ApplyRunOptions(const RunOptions& options, std::string* error) {
    // Tests whether a seed was given, not its value, so a seed of 0 is applied too; without one
    // the generator is left alone.
    if (options.seed) SRand(*options.seed);
    SetClockStart(options.clockStart);
    UseVirtualClock(options.virtualClock);
    SetKitAutomation(options.automation);
    // An empty path means no script is wanted from this call, and one loaded earlier stays.
    if (!options.automation.scriptPath.empty() &&
        !LoadInputScript(options.automation.scriptPath, error)) {
        return false;
    }
    return true;
}
