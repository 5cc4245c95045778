// Every text of the catalogue, in both languages, measured with the game's font at the size
// its screen draws it and held against the room the screen gives it: a translation that would
// be cut off or run into its neighbour fails here, not in a player's hands.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "client/base/resources.h"
#include "client/lobby/online_menu.h"
#include "client/lobby/server_list.h"
#include "common/text_catalogue.h"
#include "kit/core/clock.h"
#include "kit/draw/font.h"
#include "kit/draw/text_boxes.h"
#include "kit/system/system.h"
#include "tests/client/game_fonts_fixture.h"
#include "tests/kit/text_box_overlaps.h"

namespace {

// The free width of a line centred on the 800-pixel screen, keeping 20 pixels at each edge.
constexpr int kScreenLine = 760;

const std::vector<const char*> kMaterials = {
    "木",       "アルミ",   "ドウ",     "ナマリ", "テツ",     "シルバー", "ゴールド",
    "プラチナ", "コバルト", "ミスリル", "チタン", "オリハル", "アダマン", "ドリピック"};
const std::vector<const char*> kActions = {"上",       "下",   "左",       "右",
                                           "ジャンプ", "掘る", "バクダン", "ポーズ"};

// The widest name a player can have: 16 bytes of Shift-JIS, each as wide as a "W".
constexpr const char* kLongestPlayerName = "WWWWWWWWWWWWWWWW";

// Where texts are drawn: the font and scale the screen uses and the width it leaves them. Where
// today's Japanese already reaches a little past the geometric room (a few pixels into a margin
// or a neighbour's gap), that width is the room: other languages may use what it uses.
struct Place {
    const char* where;
    int font;
    double scale;
    int width;
    std::vector<const char*> texts;
    std::vector<std::string> values = {"8888"};  // what fills each %s: the longest usual value
};

const std::vector<Place> kPlaces = {
    {"title menu, chosen item",
     1,
     1.0,
     kScreenLine,
     {"はじめる", "オンライン", "設定", "ランキング", "終了"}},
    {"headings",
     2,
     0.8,
     kScreenLine,
     {"コンフィグ", "キーボード コンフィグ", "コントローラ コンフィグ", "操作方法", "音量",
      "ポーズ", "オンライン", "ヒント"}},
    {"connecting heading", 2, 0.8, kScreenLine, {"%s に接続中"}, {"tarnox.example.org"}},
    // The settings panel is 500 pixels wide; the marker reaches 28 pixels beyond the widest item.
    {"settings menu, chosen item",
     1,
     1.0,
     440,
     {"キーボード", "コントローラ", "操作方法", "音量", "戻る", "言語 / Language  < %s >",
      "ヒント: オン", "ヒント: オフ", "ゴースト: オン", "ゴースト: オフ"},
     {"English"}},
    {"settings page sub-heading", 1, 0.8, kScreenLine, {"キーボード %s", "プレイヤー %s"}},
    // Centred at x 300 with the binding centred at 500: about 100 pixels to either side.
    {"settings page action, chosen", 1, 1.0, 205, kActions},
    // Centred at 500 inside the chosen row's bar, which ends at 640: 8 pixels clear of its end.
    {"settings page binding, chosen", 1, 1.0, 264, {"> Input Key <"}},
    // Centred at x 120 with the first of four device columns starting at 190.
    {"controls page action", 1, 0.6, 140, kActions},
    // Device columns 150 pixels apart.
    {"controls page column", 1, 0.6, 140, {"プレイヤー %s", "キーボード %s", "パッド %s"}, {"4"}},
    {"menu hints",
     1,
     0.5,
     kScreenLine,
     {"Escape 短押しでポーズメニュー / 長押しでタイトルへ",
      "%s でデバッグ表示 / Alt+Enter・F11 で全画面 / F12 でスクリーンショット",
      "メニューでは 掘る・Enter で決定 / ジャンプ・バクダン・Escape で戻る",
      "オンライン: %s でチャット / %s・%s で投票 (賛成・反対)", "決定・戻るキーで戻る",
      "上下で選択 / 掘る・Enter で決定 / Escape で再開", "オンラインではゲームは止まりません"}},
    // Key hints inside their panels (the panel's width, 2 pixels of frame at each side).
    {"title menu hint", 1, 0.5, 296, {"上下で選択 / 掘る・Enter で決定"}},
    {"difficulty screen back hint", 1, 0.5, 296, {"Escape で戻る"}},
    {"settings menu hint", 1, 0.5, 436, {"上下で選択 / 掘る・Enter で決定 / Escape で戻る"}},
    {"question hint", 1, 0.5, 436, {"左右で選択 / 掘る・Enter で決定 / Escape でいいえ"}},
    {"volume page hint", 1, 0.5, 496, {"上下で選択 / 左右で変更 / Escape で戻る"}},
    {"settings page hints",
     1,
     0.5,
     536,
     {"上下で選択 / 掘る・Enter で割り当て変更 / Escape で戻る", "左右でキーボード 1・2 を切り替え",
      "左右でプレイヤーを切り替え", "割り当てるキーを押してください / Escape でやめる",
      "割り当てるボタンを押してください / Escape でやめる"}},
    {"online menu hints",
     1,
     0.5,
     536,
     {"Enter で確定 / Escape で取り消し", "上下で選択 / 掘る・Enter で決定・入力 / Escape で戻る",
      "左右で選択 / 掘る・Enter で決定 / R で再接続 / Escape で戻る"}},
    // The defeat and clear panels are 480 pixels wide.
    {"end screen key line",
     1,
     0.5,
     476,
     {"サーバーが次の回を始めるのを待っています", "掘りボタン ({key}) でランキングへ"}},
    {"defeat cause",
     1,
     0.6,
     476,
     {"深さで体力が尽きた", "溶岩に焼かれた", "酸に溶かされた", "落下で倒れた", "暗闇に飲まれた",
      "画面の上に取り残された"}},
    // The hint line's panel grows with its text, 14 pixels of room at either side.
    {"hint line",
     1,
     0.55,
     kScreenLine - 28,
     {"深いほど体力が減る — 鉱石で回復", "溶岩は大ダメージ — 近づかないように",
      "酸に触れると体力が減る — すぐに離れよう", "高い所から落ちると体力が減る",
      "画面の上に取り残されると体力が減る — みんなについて行こう",
      "このピッケルでは掘れない — 回り込むか鉱石で強化",
      "投票はチャットで始める: /restart, /kick N, /diff N"}},
    {"pause menu, chosen item",
     1,
     1.0,
     kScreenLine,
     {"再開", "操作方法", "音量", "ヒント", "タイトルへ"}},
    // Centred at x 250, the bar starting at 330.
    {"volume page row, chosen", 1, 1.0, 140, {"音楽", "効果音"}},
    // The question box is 400 pixels wide, its frame inside.
    {"question",
     1,
     0.8,
     396,
     {"ゲームを終了しますか？", "セッションを抜けてタイトルへ？", "この回をやめてタイトルへ？"}},
    // Yes at x 320 and No at 480.
    {"question answer, chosen", 1, 1.0, 150, {"はい", "いいえ"}},
    {"difficulty screen", 1, 0.7, kScreenLine, {"掘りボタンを押してスタート"}},
    {"difficulty screen hint", 1, 0.6, kScreenLine, {"左右 で難易度変更"}},
    {"dig keys line", 1, 0.6, kScreenLine, {"掘る: %s", "パッド%s "}, {"J / Pad 1 Button 1 / F"}},
    {"play screen pause sign", 2, 1.2, kScreenLine, {"ポーズ"}},
    {"end captions", 2, 1.2, kScreenLine, {"Ｄｅｆｅａｔｅｄ", "End  Of  World"}},
    {"end caption of a restart vote", 2, 1.0, kScreenLine, {"リスタート投票が可決"}},
    {"end caption above", 4, 1.0, kScreenLine, {"You have reached"}},
    // From x 500 to the difficulty name at the right edge.
    {"online depth line", 0, 0.9, 200, {"Max: %s"}, {"1000 m"}},
    // From x 8 to the depth in the middle of the bottom line.
    {"ghost marker", 0, 0.9, 300, {"ゴースト %s"}, {"+1000 m"}},
    {"notice",
     1,
     0.6,
     kScreenLine,
     {"スクリーンショットを保存しました", "リプレイを開けませんでした"}},
    // A file that could not be saved, named on the notice line.
    {"write failure notice",
     1,
     0.6,
     kScreenLine,
     {"%s を保存できませんでした"},
     {"tarnox_20261218_235959_2.png"}},
    // The ring's box is 300 pixels wide.
    {"leave ring", 1, 0.6, 290, {"長押しでタイトルへ戻ります"}},
    {"ranking heading", 2, 1.0, kScreenLine, {"レコード [%s]"}, {"Normal"}},
    {"ranking hint",
     1,
     0.5,
     kScreenLine,
     {"左右で難易度変更 / 上下で選択", "左右で難易度変更 / 上下で選択 / R でリプレイを見る"}},
    {"ranking key line",
     0,
     0.9,
     kScreenLine,
     {"掘りボタン ({key}) でリスタート", "掘りボタン ({key}) でタイトルへ"}},
    {"ranking empty", 1, 1.0, kScreenLine, {"記録なし"}},
    {"ranking time", 1, 1.0, 170, {"%s分%s秒"}, {"999", "59"}},
    // Right-aligned at 376 after the time column ending at 330.
    {"ranking players", 4, 1.0, 46, {"%s人"}, {"4"}},
    // A material right-aligned at 476 (after the players at 376) and at 646 (after the label).
    {"ranking material", 4, 1.0, 100, kMaterials},
    // Left-aligned at 482, before the armour's material, which ends at 646; the armour's label,
    // at 652, ends before the replay mark at 737.
    {"ranking label", 0, 1.0, 64, {"ピッケル", "アーマー"}},
    // From x 40 in the left margin, reaching towards the place.
    {"ranking new mark", 4, 1.0, 60, {"!NEW!"}},
    // A player's panel is 200 pixels wide; the material ends 6 pixels left of its centre.
    {"HUD material", 4, 1.0, 100, kMaterials},
    {"HUD label", 0, 1.0, 92, {"ピッケル", "アーマー"}},
    {"HUD join hint", 0, 1.0, 180, {"いつでも", "参加可能"}},
    {"HUD defeat", 4, 1.2, 180, {"DEAD"}},
    // Centred on the aimed-at cell, reaching over a neighbour at either side: three cells.
    {"dig cursor block name",
     0,
     0.75,
     96,
     {"空気",     "土",       "石",       "ボーキ", "ドウ",         "ナマリ",         "テツ",
      "シルバー", "ゴールド", "岩盤",     "固い岩", "深成岩",       "黒曜石",         "大理石",
      "プラチナ", "コバルト", "ミスリル", "チタン", "オリハルコン", "アダマンタイト", "溶岩",
      "リバイブ", "火薬",     "水",       "強酸",   "ダイヤモンド"}},

    {"HUD gauges", 3, 1.0, 104, {"MAXIMUM!!", "Frenzy", "Exp %s / %s"}, {"1386", "1800"}},
    // Online, the pickaxe's material and the armour's share 96 pixels (a pair wider is drawn
    // smaller); either alone fits half of it.
    {"compact HUD material", 3, 0.8, 52, kMaterials},
    // Right of the bombs, to the gauge's right cap: 90 pixels (a longer line is drawn smaller).
    {"HUD drain", 3, 0.9, 90, {"-%s/秒 %s"}, {"12.3", "depth"}},
    {"HUD drain cause", 3, 0.9, 50, {"深さ", "置き去り"}},
    // The run's summary: on the defeat and clear panels (520 pixels wide) and the panel of its own
    // (540), both lines centred.
    {"run summary ending", 1, 0.6, 500, {"途中でやめた", "世界の果てに到達"}},
    {"run summary depth line",
     1,
     0.5,
     500,
     {"深さ %s m ・ 時間 %s ・ 鉱石 %s 個"},
     {"1000", "99:59", "8888"}},
    {"run summary tools line",
     1,
     0.5,
     500,
     {"ピッケル %s ・ アーマー %s ・ %s"},
     {"ドリピック", "ドリピック", "Online runs are not ranked"}},
    {"run summary ranking",
     1,
     0.5,
     240,
     {"ランキング %s 位", "ランキングに記録", "オンラインの回はランキング外", "ランキング外"}},
    // The silent server's line, on a panel of its own over the play.
    {"server silence",
     1,
     0.55,
     kScreenLine,
     {"サーバーが応答しません: %s 秒 (%s 秒で切断)"},
     {"59", "60"}},
    // The pause menu's hints page is 720 pixels wide.
    {"hints page",
     1,
     0.55,
     680,
     {"深いほど体力が減る — 鉱石で回復", "溶岩は大ダメージ — 近づかないように",
      "酸に触れると体力が減る — すぐに離れよう", "高い所から落ちると体力が減る",
      "画面の上に取り残されると体力が減る — みんなについて行こう",
      "このピッケルでは掘れない — 回り込むか鉱石で強化", "まだヒントは出ていません"}},
    {"popups", 1, 1.5, kScreenLine, {"Bomb Ready", "Bomb + %s", "DIAMOND!!"}},
    {"online menu item, chosen", 1, 0.9, kScreenLine, {"おなまえ", "接続先IP", "接続", "戻る"}},
    {"online menu field", 1, 1.0, kScreenLine, {"(名無し)"}},
    {"online menu recent servers", 1, 0.5, kScreenLine, {"↑↓ 最近の接続先 %s / %s"}, {"10"}},
    {"online menu messages",
     1,
     0.7,
     kScreenLine,
     {"サーバーの応答を待っています....", "接続に失敗しました", "通信が切断されました",
      "サーバーにより切断されました", "接続がタイムアウトしました",
      "サーバーのバージョンが異なります", "サーバーが満員です", "BAN されています",
      "キックされました", "接続先の名前が見つかりません", "サーバーから応答がありません",
      "セッションが終了しました", "サーバーが停止したか、接続を閉じました"}},
    {"online menu versions", 1, 0.6, kScreenLine, {"あなた : %s", "サーバー : %s"}},
    // Reconnect at x 300 and Back at 500.
    {"online menu end choice, chosen", 1, 0.8, 190, {"再接続 (R)", "戻る"}},
    {"server list heading", 2, 0.8, kScreenLine, {"サーバー一覧"}},
    // The number columns are right-aligned 90 pixels apart.
    {"server list column", 1, 0.5, 85, {"人数", "難易度", "最深", "応答"}},
    {"server list name column", 1, 0.5, 380, {"サーバー"}},
    {"server list ping", 1, 0.6, 85, {"応答なし"}},
    // The rows start at x 76 in a table reaching to 760.
    {"server list rows", 1, 0.6, 680, {"アドレスを入力して接続", "サーバーを探しています..."}},
    {"server list keys",
     1,
     0.5,
     748,
     {"↑↓ 選択  Enter 参加  F お気に入り  Delete 履歴から削除  R 更新  Tab アドレス入力  Esc "
      "戻る"}},
    // The replay viewer's bar: the time and its state at the left, the keys beneath.
    {"replay state", 1, 0.5, 150, {"一時停止"}},
    {"replay keys",
     1,
     0.5,
     kScreenLine,
     {"Space で再生・一時停止 / 上下で速さ / 左右で 10 秒移動",
      "0-9・Home・End・バーのクリックで移動 / Escape で戻る"}},
    // The panel that refuses a replay is 640 pixels wide.
    {"replay refused heading", 2, 0.8, 600, {"このリプレイは再生できません"}},
    {"replay refused versions",
     1,
     0.6,
     600,
     {"バージョン %s で記録されたリプレイです", "バージョン %s のルールでは同じ結果になりません"},
     {"10.10.10.10"}},
    // The vote panel starts at x 40 (its body at 60).
    {"vote heading",
     1,
     0.7,
     720,
     {"%s が投票を開始", "投票は可決された！", "投票は否決された！"},
     {kLongestPlayerName}},
    {"vote question",
     0,
     1.0,
     700,
     {"%s をゲームから追放しますか？", "ゲームをリスタートしますか？", "%s に変更しますか？",
      "vote 値が無効です", "連続 vote アクションは許可されていません", "半数以上が反対しました",
      "%s をゲームから追放しています", "ゲームをリスタートします", "%s に変更します", "難易度を %s",
      "Server"},
     {kLongestPlayerName}},
    {"vote keys",
     0,
     0.8,
     720,
     {"投票しました", "%s=賛成   %s=反対", "賛成 : %s", "反対 : %s"},
     {"Right Arrow", "Right Arrow"}},
    // Chat lines start at x 40.
    {"chat",
     3,
     1.0,
     720,
     {"%s は鉱脈を去った", "%s が鉱脈にやってきた！", "! Server > %s", "! Server", "<Chat>: "},
     {kLongestPlayerName}},
    // Written to the chat log among the chat's lines, not drawn: held to the chat's line all the
    // same.
    {"chat log", 3, 1.0, 720, {"%s としてゲームに参加！"}, {kLongestPlayerName}},
    // Shown by the desktop, not drawn: held to a screen line all the same.
    {"start-up failure", 1, 0.6, kScreenLine, {"DXライブラリ の初期化に失敗しました！"}},
};

// The msgids of the client's texts in a catalogue written without wrapping (as `make pot` keeps
// them): those whose locations name a file under client/ (the server's console and log lines
// share the catalogue, and are drawn by no screen of the game).
std::set<std::string> CatalogueTexts(const std::string& path) {
    std::set<std::string> texts;
    std::ifstream in(path);
    bool client = false;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) client = false;
        if (line.rfind("#: ", 0) == 0 && line.find(" client/") != std::string::npos) client = true;
        if (line.rfind("msgid \"", 0) != 0 || !client) continue;
        std::string text;
        for (size_t i = 7; i + 1 < line.size(); ++i) {
            if (line[i] == '\\' && i + 2 < line.size()) ++i;
            text += line[i];
        }
        if (!text.empty()) texts.insert(text);
    }
    return texts;
}

class TextLayout : public GameFontsTest {
  protected:
    void TearDown() override {
        UseLanguage(Language::Japanese);
        onlineMenu = OnlineMenu{};
        serverList.rows.clear();
        GameFontsTest::TearDown();
    }
};

// The longest texts the files and the wire allow a server's operator and a player, in narrow
// and in wide characters: a name of 40 bytes, a description of 120, a player's name of 16 bytes
// of Shift-JIS and an address field of 50 bytes.
struct LongTexts {
    const char* kind;
    std::string serverName, description, playerName, address;
};

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

const LongTexts kLongTexts[] = {
    {"narrow", Repeated("W", 40), Repeated("W", 120), kLongestPlayerName, Repeated("W", 50)},
    {"wide", Repeated("Ｗ", 13), Repeated("Ｗ", 40), Repeated("Ｗ", 8), Repeated("W", 46) + ":123"},
};

// The texts of the picture drawn by draw, presented: each inside the panel's columns (left to
// right) and none over another.
void ExpectInsideAndApart(const std::function<void()>& draw, int left, int right,
                          const std::string& where) {
    ClearDrawScreen();
    draw();
    ScreenFlip();
    const std::vector<TextBox>& boxes = PresentedTextBoxes();
    EXPECT_FALSE(boxes.empty()) << where;
    for (const TextBox& box : boxes) {
        EXPECT_GE(box.left, left) << where << ": " << box.text;
        EXPECT_LE(box.right, right) << where << ": " << box.text;
    }
    EXPECT_EQ(Overlaps(boxes), "") << where;
}

// A server that answers, as the list shows it once its details came.
ServerRow AnsweringRow(const LongTexts& texts, int number) {
    ServerRow row;
    row.address = "192.168.0." + std::to_string(number) + ":12345";
    row.favourite = number % 2 == 0;
    row.lastAnswerAt = GetNowCount();
    row.pingMs = 999;
    row.info.maxPlayers = 8;
    row.info.activeCount = 8;
    row.info.reachedRow = 99999;
    row.info.difficulty = 3;
    row.details = {texts.serverName, texts.description};
    return row;
}

TEST_F(TextLayout, TheOnlinePagesKeepTheLongestNamesInsideTheirPanelsInEveryLanguage) {
    StartTextCatalogue(std::string(TARNOX_RUNTIME_DIR) + "/locale", Language::English);
    // The list page's panel spans 24..776, the other online pages' 130..670.
    constexpr int kListLeft = 24, kListRight = 776, kPanelLeft = 130, kPanelRight = 670;
    for (const LanguageName& language : kLanguages) {
        UseLanguage(language.language);
        for (const LongTexts& texts : kLongTexts) {
            const std::string where = std::string(language.code) + ", " + texts.kind + ", ";
            serverList.rows.clear();
            for (int number = 1; number <= 9; ++number)
                serverList.rows.push_back(AnsweringRow(texts, number));
            onlineMenu = OnlineMenu{};
            onlineMenu.state = MenuServerList;
            onlineMenu.pageChoice = serverList.rows[0].address;
            ExpectInsideAndApart(DrawOnlineMenu, kListLeft, kListRight, where + "server list");

            onlineMenu.serverName = texts.serverName;
            onlineMenu.serverDescription = texts.description;
            onlineMenu.nameText = texts.playerName;
            onlineMenu.addressText = texts.address;
            for (int state : {MenuEntering, MenuWaiting, MenuFailed}) {
                onlineMenu.state = state;
                ExpectInsideAndApart(DrawOnlineMenu, kPanelLeft, kPanelRight,
                                     where + "online page " + std::to_string(state));
            }
            // Typed by hand, the address stands in the heading.
            onlineMenu.serverName.clear();
            onlineMenu.state = MenuWaiting;
            ExpectInsideAndApart(DrawOnlineMenu, kPanelLeft, kPanelRight, where + "address");
        }
    }
}

TEST_F(TextLayout, EveryTextFitsTheRoomItsScreenGivesItInEveryLanguage) {
    StartTextCatalogue(std::string(TARNOX_RUNTIME_DIR) + "/locale", Language::English);
    ASSERT_STRNE(Tr("はじめる"), "はじめる")
        << "the English catalogue is not in the runtime folder";
    for (const LanguageName& language : kLanguages) {
        UseLanguage(language.language);
        for (const Place& place : kPlaces) {
            for (const char* text : place.texts) {
                std::vector<std::string> values = place.values;
                while (values.size() < 2) values.push_back(values.front());
                const std::string shown = Fill(Tr(text), {values[0], values[1]});
                const double width =
                    GetDrawStringWidthToHandle(shown, static_cast<int>(shown.size()),
                                               FontHandle(place.font)) *
                    place.scale;
                EXPECT_LE(width, place.width)
                    << language.code << ", " << place.where << ": \"" << shown << "\"";
            }
        }
    }
}

TEST_F(TextLayout, EveryCatalogueTextHasAPlace) {
    std::set<std::string> placed;
    for (const Place& place : kPlaces) placed.insert(place.texts.begin(), place.texts.end());
    for (const std::string& text : CatalogueTexts(std::string(TARNOX_SOURCE_DIR) + "/po/en.po")) {
        EXPECT_TRUE(placed.count(text)) << "\"" << text << "\" has no place in this test";
    }
}

}  // namespace
