/*
 * Keeps a set of text fields and edits the active one from typed text, input-method compositions
 * and key codes. Input arrives through the Kit functions, which act on the field that ActiveField
 * finds; the game makes fields, activates one, polls its status and reads or draws its text. Both
 * halves share keyInput, where a handle is an index plus one. Enter, or Escape where cancelling is
 * allowed, sets the status and releases the active handle, so a field must be activated again
 * before it takes more typing. Text is stored as UTF-8, but limits are counted in wire bytes.
 */
#include "kit/system/key_input.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "kit/core/clock.h"
#include "kit/draw/font.h"
#include "kit/draw/font_internal.h"
#include "kit/draw/graphics.h"
#include "kit/system/input_internal.h"
#include "kit/system/key_codes.h"
#include "kit/system/text_input_spot.h"

namespace {

constexpr int kTyping = 0;
constexpr int kFinished = 1;
constexpr int kCancelled = 2;
constexpr int kCursorBlinkMs = 500;

struct KeyInputField {
    bool used = false;
    // Counted by WireBytes, not by text.size(): a kanji that is three bytes of UTF-8 uses up 2 of
    // it.
    int maxBytes = 0;
    bool cancelValid = false;
    bool singleByteOnly = false;
    bool digitsOnly = false;
    std::string text;
    size_t cursor = 0;  // bytes into text, always at a character boundary
    int status = kTyping;
};

struct KeyInputState {
    std::vector<KeyInputField> fields;  // handle h is fields[h - 1]
    // A handle like the game's, not an index; -1 finds no field, because FindField rejects handles
    // of 0 and below.
    int active = -1;
    std::string composition;
};

KeyInputState keyInput;

// Turns a handle into its field, or nullptr for one that is out of range or deleted. The pointer
// leads into the fields vector, so don't keep it across MakeKeyInput, whose push_back may move the
// elements.
KeyInputField* FindField(int handle) {
    if (handle <= 0 || handle > static_cast<int>(keyInput.fields.size())) return nullptr;
    KeyInputField& field = keyInput.fields[handle - 1];
    return field.used ? &field : nullptr;
}

KeyInputField* ActiveField() {
    KeyInputField* field = FindField(keyInput.active);
    return field && field->status == kTyping ? field : nullptr;
}

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Skips one byte and then the continuation bytes after it. In "aé" (61 C3 A9) the boundary after 1
// is 3; at the end it stays at text.size().
size_t NextBoundary(const std::string& text, size_t at) {
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && IsContinuation(text[at])) ++at;
    return at;
}

size_t PreviousBoundary(const std::string& text, size_t at) {
    if (at == 0) return 0;
    --at;
    while (at > 0 && IsContinuation(text[at])) --at;
    return at;
}

// The character starting at text[at] as a code point (0xFFFD when malformed).
unsigned int CodePointAt(const std::string& text, size_t at, size_t end) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned int lead = byte(at);
    size_t length = end - at;
    if (length == 1) return lead < 0x80 ? lead : 0xFFFD;
    size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length != expected || lead >= 0xF8) return 0xFFFD;  // not a whole character
    // The first byte loses its length marker: 0x7F >> length leaves 5, 4 or 3 payload bits for 2,
    // 3 or 4 bytes. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 is 0xE9, é.
    unsigned int cp = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (byte(at + k) & 0x3F);
    return cp;
}

// Bytes a character takes as the text is sent: one for ASCII and half-width katakana.
int WireBytes(unsigned int cp) {
    return cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F) ? 1 : 2;
}

int WireLength(const std::string& text) {
    int bytes = 0;
    for (size_t at = 0; at < text.size();) {
        size_t next = NextBoundary(text, at);
        bytes += WireBytes(CodePointAt(text, at, next));
        at = next;
    }
    return bytes;
}

bool Accepts(const KeyInputField& field, unsigned int cp) {
    // Control characters and malformed bytes are refused whatever the field's flags, so a typed
    // tab or newline does not enter the text.
    if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) return false;
    if (field.digitsOnly) return cp >= '0' && cp <= '9';
    if (field.singleByteOnly) return cp < 0x80;
    return true;
}

// Adds typed at the cursor character by character: refused characters are skipped, but the first
// accepted one that does not fit ends the insertion. With maxBytes 5 and "abc" in the field, "あい"
// adds あ (3 + 2 = 5) and stops at い (7).
void Insert(KeyInputField& field, const std::string& typed) {
    int bytes = WireLength(field.text);
    for (size_t at = 0; at < typed.size();) {
        size_t next = NextBoundary(typed, at);
        unsigned int cp = CodePointAt(typed, at, next);
        if (Accepts(field, cp)) {
            int width = WireBytes(cp);
            if (bytes + width > field.maxBytes) break;  // the field is full
            field.text.insert(field.cursor, typed, at, next - at);
            field.cursor += next - at;
            bytes += width;
        }
        at = next;
    }
}

// The longest start of text that fits the field's byte limit.
std::string FitToLimit(const KeyInputField& field, const std::string& text) {
    std::string kept;
    int bytes = 0;
    for (size_t at = 0; at < text.size();) {
        size_t next = NextBoundary(text, at);
        bytes += WireBytes(CodePointAt(text, at, next));
        // The cut falls between characters: with a limit of 3, "ああ" keeps one あ, since two take 4.
        // The field's digit and single-byte flags are not consulted here.
        if (bytes > field.maxBytes) break;
        kept.append(text, at, next - at);
        at = next;
    }
    return kept;
}

// A headless run starts SDL without its video subsystem, which the text input calls belong to.
bool VideoUp() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

void Deactivate() {
    keyInput.active = -1;
    keyInput.composition.clear();
    if (VideoUp()) SDL_StopTextInput();
}

}  // namespace

// ---- internal ----

void KitKeyInputText(const std::string& text) {
    if (KeyInputField* field = ActiveField()) Insert(*field, text);
}

// An empty string from the input method ends the composition. Without an active field the text is
// dropped, so none lingers for a field activated later.
void KitKeyInputCompose(const std::string& text) {
    keyInput.composition = ActiveField() ? text : std::string();
}

void KitKeyInputKey(int code) {
    KeyInputField* field = ActiveField();
    // While the input method composes, the editing keys are its own.
    if (!field || !keyInput.composition.empty()) return;
    std::string& text = field->text;
    switch (code) {
        case kKeyEnter:
        case kKeyNumEnter:
            field->status = kFinished;
            Deactivate();
            break;
        case kKeyEscape:
            if (field->cancelValid) {
                field->status = kCancelled;
                Deactivate();
            }
            break;
        case kKeyBackspace:
            if (field->cursor > 0) {
                size_t start = PreviousBoundary(text, field->cursor);
                text.erase(start, field->cursor - start);
                field->cursor = start;
            }
            break;
        case kKeyDelete:
            text.erase(field->cursor, NextBoundary(text, field->cursor) - field->cursor);
            break;
        case kKeyLeft:
            field->cursor = PreviousBoundary(text, field->cursor);
            break;
        case kKeyRight:
            field->cursor = NextBoundary(text, field->cursor);
            break;
        case kKeyHome:
            field->cursor = 0;
            break;
        case kKeyEnd:
            field->cursor = text.size();
            break;
        default:
            break;
    }
}

void KitKeyInputEnd() {
    keyInput = KeyInputState();
}

// ---- the game's calls ----

int MakeKeyInput(int maxBytes, bool cancelValid, bool singleByteOnly, bool digitsOnly) {
    KeyInputField field;
    field.used = true;
    field.maxBytes = std::max(maxBytes, 0);
    field.cancelValid = cancelValid;
    field.singleByteOnly = singleByteOnly;
    field.digitsOnly = digitsOnly;
    // Slots are appended and not reused, so a deleted handle can't come to mean another field
    // until KitKeyInputEnd empties the list.
    keyInput.fields.push_back(field);
    return static_cast<int>(keyInput.fields.size());
}

int DeleteKeyInput(int handle) {
    KeyInputField* field = FindField(handle);
    if (!field) return -1;
    if (keyInput.active == handle) Deactivate();
    *field = KeyInputField();
    return 0;
}

int SetActiveKeyInput(int handle) {
    KeyInputField* field = FindField(handle);
    if (!field) {
        // A handle without a field releases the active one too; only -1 counts as a request to do
        // so and returns 0.
        Deactivate();
        return handle == -1 ? 0 : -1;
    }
    // Making a field active starts a new entry in it.
    field->status = kTyping;
    field->cursor = std::min(field->cursor, field->text.size());
    if (keyInput.active != handle) keyInput.composition.clear();
    keyInput.active = handle;
    if (VideoUp()) SDL_StartTextInput();
    return 0;
}

int CheckKeyInput(int handle) {
    KeyInputField* field = FindField(handle);
    return field ? field->status : -1;
}

std::string GetKeyInputString(int handle) {
    KeyInputField* field = FindField(handle);
    return field ? field->text : std::string();
}

int SetKeyInputString(const std::string& text, int handle) {
    KeyInputField* field = FindField(handle);
    if (!field) return -1;
    field->text = FitToLimit(*field, text);
    field->cursor = field->text.size();
    return 0;
}

int GetKeyInputNumber(int handle) {
    KeyInputField* field = FindField(handle);
    if (!field || field->text.empty()) return -1;
    const std::string& text = field->text;
    size_t start = text[0] == '-' ? 1 : 0;
    // At most nine digits, so that the value fits a 32-bit int and std::stoi does not throw:
    // 999999999 passes, 1000000000 gives -1. A lone "-" has no digits left and also gives -1.
    if (start == text.size() || text.size() - start > 9) return -1;
    if (!std::all_of(text.begin() + start, text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(text);
}

int GetKeyInputCursorPosition(int handle) {
    KeyInputField* field = FindField(handle);
    return field ? static_cast<int>(field->cursor) : -1;
}

std::string GetIMEInputString() {
    return keyInput.composition;
}

int DrawKeyInputString(int x, int y, int handle) {
    KeyInputField* field = FindField(handle);
    if (!field) return -1;
    const unsigned int white = GetColor(255, 255, 255);
    auto width = [](const std::string& text) {
        return GetDrawStringWidth(text, static_cast<int>(text.size()));
    };
    std::string before = field->text.substr(0, field->cursor);
    std::string after = field->text.substr(field->cursor);
    int cursorX = x + width(before);
    bool active = keyInput.active == handle;
    // The input method's composition sits at the cursor, between the text on either side.
    const std::string& composing = active ? keyInput.composition : std::string();
    DrawString(x, y, before, white);
    if (!composing.empty()) DrawString(cursorX, y, composing, GetColor(255, 255, 0));
    DrawString(cursorX + width(composing), y, after, white);
    if (active) {
        // The cursor shows in even half-second periods: at 1200 ms, 1200 / 500 is 2 and it is
        // drawn; at 1700 ms the result is 3 and it is hidden. During a composition it is not
        // drawn.
        if (composing.empty() && GetNowCount() / kCursorBlinkMs % 2 == 0) {
            DrawBox(cursorX, y, cursorX + 1, y + KitDefaultFontHeight(), white, true);
        }
        // The input method shows its candidates next to the cursor.
        KitSetTextInputSpot(cursorX, y, KitDefaultFontHeight());
    }
    return 0;
}
