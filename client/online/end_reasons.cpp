// What the online menu says about the end of an attempt or of a session.
#include "client/online/session.h"

namespace {
constexpr const char* kDisconnected = "サーバーにより切断されました";

// The same reason can read differently before and after joining: EndBanned tells a refused player
// of the ban, but a player already in the session of a kick. Reasons that concern joining, such as
// EndServerFull, use the plain disconnection text for a lost session.
struct EndReasonTexts {
    int reason;
    const char* failedAttempt;
    const char* lostSession;
};

constexpr EndReasonTexts kEndReasonTexts[] = {
    {EndByUser, kDisconnected, kDisconnected},
    {EndTimedOut, "接続がタイムアウトしました", "接続がタイムアウトしました"},
    {EndDisconnected, kDisconnected, kDisconnected},
    {EndVersionDiffers, "サーバーのバージョンが異なります", kDisconnected},
    {EndServerFull, "サーバーが満員です", kDisconnected},
    {EndBanned, "BAN されています", "キックされました"},
    {EndNameNotResolved, "接続先の名前が見つかりません", kDisconnected},
    {EndNoAnswer, "サーバーから応答がありません", kDisconnected},
};

const EndReasonTexts& TextsOf(int reason) {
    for (const EndReasonTexts& texts : kEndReasonTexts) {
        if (texts.reason == reason) return texts;
    }
    // An unlisted reason gets the first entry, so that row must keep a general text.
    return kEndReasonTexts[0];
}
}  // namespace

std::string FailedAttemptText(int reason) {
    return TextsOf(reason).failedAttempt;
}

std::string LostSessionText(int reason) {
    return TextsOf(reason).lostSession;
}
