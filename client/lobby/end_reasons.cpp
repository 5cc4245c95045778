// What the online menu says about the end of an attempt or of a session.
#include "client/lobby/end_reasons.h"

#include "client/online/session.h"
#include "common/text_catalogue.h"

namespace {
constexpr const char* kDisconnected = TrMark("サーバーにより切断されました");

struct EndReasonTexts {
    int reason;
    const char* failedAttempt;
    const char* lostSession;
};

constexpr EndReasonTexts kEndReasonTexts[] = {
    {EndByUser, kDisconnected, kDisconnected},
    {EndTimedOut, TrMark("接続がタイムアウトしました"), TrMark("接続がタイムアウトしました")},
    // A plain Disconnect: the server stopped or ended the session (a kick is refused with a ban
    // first, and reads as one).
    {EndDisconnected, kDisconnected, TrMark("サーバーが停止したか、接続を閉じました")},
    {EndVersionDiffers, TrMark("サーバーのバージョンが異なります"), kDisconnected},
    {EndServerFull, TrMark("サーバーが満員です"), kDisconnected},
    {EndBanned, TrMark("BAN されています"), TrMark("キックされました")},
    {EndNameNotResolved, TrMark("接続先の名前が見つかりません"), kDisconnected},
    {EndNoAnswer, TrMark("サーバーから応答がありません"), kDisconnected},
};

const EndReasonTexts& TextsOf(int reason) {
    for (const EndReasonTexts& texts : kEndReasonTexts) {
        if (texts.reason == reason) return texts;
    }
    return kEndReasonTexts[0];
}
}  // namespace

std::string FailedAttemptText(int reason) {
    return Tr(TextsOf(reason).failedAttempt);
}

std::string LostSessionText(int reason) {
    return Tr(TextsOf(reason).lostSession);
}
