#pragma once
#include <array>
#include <string_view>
// Every picture, sound and music track the game asks for by name, with the layout its drawing
// code relies on. The asset generator writes exactly these files and the tests check the files
// against these lists, so code that names an asset takes the name from here.

// Folders and files inside res/ (wherever the assets were found: see kit/core/folders.h).
inline constexpr const char* kChipFolder = "chip";
inline constexpr const char* kGuiFolder = "gui";
inline constexpr const char* kBackgroundFolder = "bg";
inline constexpr const char* kSoundEffectFolder = "se";
inline constexpr const char* kMusicFolder = "bgm";
inline constexpr const char* kFontFile = "font/pelora-P.ttf";

struct ImageAsset {
    const char* stem;
    int width;
    int height;
};

// A sheet of equal frames played once by the animation effect, row by row.
struct AnimationSheet {
    ImageAsset image;
    int columns;
    int rows;
    int frameTicks;  // updates each frame is shown
};

// A square cut out of an interface image and registered under a name of its own.
struct SubImage {
    const char* name;
    const char* source;
    int x;
    int y;
    int size;
};

// ---- Block chips (./res/chip): 32 x 160 sheets of twenty 16 x 16 pieces, two across; the drawn
// tile is the bottom 32 x 32 square (pieces 16..19).
inline constexpr int kChipSheetWidth = 32;
inline constexpr int kChipSheetHeight = 160;
inline constexpr int kChipPieceSize = 16;
inline constexpr int kChipPieceCount = 20;

inline constexpr const char* kChipEarth = "dirt01";
inline constexpr const char* kChipBauxite = "dirt02";
inline constexpr const char* kChipStone = "stone01";
inline constexpr const char* kChipPlutonicRock = "stone02";
inline constexpr const char* kChipObsidian = "stone03";
inline constexpr const char* kChipHardRock = "stone04";
inline constexpr const char* kChipMarble = "stone05";
inline constexpr const char* kChipCopper = "ore01";
inline constexpr const char* kChipLead = "ore02";
inline constexpr const char* kChipIron = "ore03";
inline constexpr const char* kChipSilver = "ore04";
inline constexpr const char* kChipGold = "ore05";
inline constexpr const char* kChipPlatinum = "ore06";
inline constexpr const char* kChipCobalt = "ore07";
inline constexpr const char* kChipMithril = "ore08";
inline constexpr const char* kChipTitanium = "ore09";
inline constexpr const char* kChipOrichalcum = "ore10";
inline constexpr const char* kChipAdamantite = "ore11";
inline constexpr const char* kChipBedrock = "bedrock01";
inline constexpr const char* kChipLava = "lava01";
inline constexpr const char* kChipWater = "water01";
inline constexpr const char* kChipAcid = "water02";
inline constexpr const char* kChipRevive = "item01";
inline constexpr const char* kChipGunpowder = "item02";
inline constexpr const char* kChipDiamond = "diamond01";

inline constexpr std::array kChipStems = {
    kChipEarth,    kChipBauxite,    kChipStone,      kChipPlutonicRock, kChipObsidian,
    kChipHardRock, kChipMarble,     kChipCopper,     kChipLead,         kChipIron,
    kChipSilver,   kChipGold,       kChipPlatinum,   kChipCobalt,       kChipMithril,
    kChipTitanium, kChipOrichalcum, kChipAdamantite, kChipBedrock,      kChipLava,
    kChipWater,    kChipAcid,       kChipRevive,     kChipGunpowder,    kChipDiamond,
};

// ---- Interface images (./res/gui).
// Ten 32 x 32 crack stages side by side, from a hairline to a shattered block.
inline constexpr ImageAsset kGuiCracks{"breakpend", 320, 32};
// Ten 32 x 32 frames of the glint that passes over ore and item cells.
inline constexpr ImageAsset kGuiShine{"blockshine01", 320, 32};
// A soft white grain, tinted with the block's colour when drawn.
inline constexpr ImageAsset kGuiDust{"dust01", 16, 16};
// Five 16 x 16 gauge pieces: left cap, fill, background, frame, right cap.
inline constexpr ImageAsset kGuiGauge{"gauge01", 80, 16};
// The miner's eleven 32 x 32 poses in light greys (tinted with the player's colour).
inline constexpr ImageAsset kGuiMiner{"hito01", 128, 96};
inline constexpr int kMinerPivotX = 16;
inline constexpr int kMinerPivotY = 18;
// The pickaxe stands upright with its handle end on the rotation centre.
inline constexpr ImageAsset kGuiPickaxe{"pick01", 32, 48};
inline constexpr int kPickaxePivotX = 16;
inline constexpr int kPickaxePivotY = 40;
inline constexpr ImageAsset kGuiBomb{"bomb01", 16, 16};
inline constexpr ImageAsset kGuiCursor{"cursor01", 32, 32};
// The window icon.
inline constexpr ImageAsset kGuiIcon{"icon", 32, 32};

// Animation effects, additively blended.
inline constexpr AnimationSheet kAnimExplosion{{"explosion01", 7 * 192, 192}, 7, 1, 4};
inline constexpr AnimationSheet kAnimHeal{{"heal01", 10 * 64, 64}, 10, 1, 4};
inline constexpr AnimationSheet kAnimDiamond{{"getdia01", 7 * 128, 128}, 7, 1, 4};
inline constexpr AnimationSheet kAnimPickaxeUp{{"pickup01", 8 * 128, 128}, 8, 1, 4};
inline constexpr AnimationSheet kAnimArmourUp{{"effbar01", 8 * 128, 128}, 8, 1, 4};

inline constexpr std::array kGuiImages = {
    kGuiCracks,
    kGuiShine,
    kGuiDust,
    kGuiGauge,
    kGuiMiner,
    kGuiPickaxe,
    kGuiBomb,
    kGuiCursor,
    kGuiIcon,
    kAnimExplosion.image,
    kAnimHeal.image,
    kAnimDiamond.image,
    kAnimPickaxeUp.image,
    kAnimArmourUp.image,
};
inline constexpr std::array kAnimations = {kAnimExplosion, kAnimHeal, kAnimDiamond, kAnimPickaxeUp,
                                           kAnimArmourUp};

// Named squares cut from the gauge and the miner; the code draws them by these constants.
inline constexpr SubImage kGaugeLeftCap{"gauge01_out_l", "gauge01", 0, 0, 16};
inline constexpr SubImage kGaugeRightCap{"gauge01_out_r", "gauge01", 64, 0, 16};
inline constexpr SubImage kGaugeBack{"gauge01_out_mid", "gauge01", 32, 0, 16};
inline constexpr SubImage kGaugeFrame{"gauge01_out_o", "gauge01", 48, 0, 16};
inline constexpr SubImage kGaugeFill{"gauge01_val_mid", "gauge01", 16, 0, 16};
inline constexpr SubImage kMinerUsual{"hito01_usual", "hito01", 0, 0, 32};
inline constexpr SubImage kMinerJump{"hito01_jump", "hito01", 32, 0, 32};
inline constexpr SubImage kMinerFall{"hito01_fall", "hito01", 64, 0, 32};
inline constexpr SubImage kMinerSwimUp{"hito01_upup", "hito01", 96, 0, 32};
inline constexpr SubImage kMinerWalk0{"hito01_walk0", "hito01", 0, 32, 32};
inline constexpr SubImage kMinerWalk1{"hito01_walk1", "hito01", 32, 32, 32};
inline constexpr SubImage kMinerWalk2{"hito01_walk2", "hito01", 64, 32, 32};
inline constexpr SubImage kMinerWalk3{"hito01_walk3", "hito01", 96, 32, 32};
inline constexpr SubImage kMinerDamaged{"hito01_damage", "hito01", 0, 64, 32};
inline constexpr SubImage kMinerDefeated{"hito01_defeated", "hito01", 32, 64, 32};
// In the order they are cut.
inline constexpr std::array kNamedSubImages = {
    kGaugeLeftCap, kGaugeRightCap, kGaugeBack,  kGaugeFrame,   kGaugeFill,
    kMinerUsual,   kMinerJump,     kMinerFall,  kMinerSwimUp,  kMinerWalk0,
    kMinerWalk1,   kMinerWalk2,    kMinerWalk3, kMinerDamaged, kMinerDefeated,
};

// ---- Backgrounds (./res/bg).
// The cave wall behind dug-out cells; tiles both ways.
inline constexpr ImageAsset kBgCaveWall{"stone01", 128, 128};
// Scenery along the surface with transparent sky above; tiles horizontally.
inline constexpr ImageAsset kBgSurface{"surface01", 512, 256};
inline constexpr std::array kBackgroundImages = {kBgCaveWall, kBgSurface};

// The stem of a sound effect or of a music track. Made only explicitly, and once, by the constants
// below: a loose string literal where a sound is asked for does not compile.
template <class Kind>
class AssetName {
  public:
    consteval explicit AssetName(const char* stem) : stem_(stem) {}
    constexpr const char* c_str() const { return stem_; }
    constexpr operator const char*() const { return stem_; }
    friend constexpr bool operator==(AssetName a, AssetName b) {
        return std::string_view(a.stem_) == b.stem_;
    }

  private:
    const char* stem_;
};
using SoundName = AssetName<struct SoundEffectKind>;
using MusicName = AssetName<struct MusicTrackKind>;

// ---- Sound effects (./res/se, 44.1 kHz 16-bit WAV).
inline constexpr SoundName kSeMineDirt{"mine_dirt01"};
inline constexpr SoundName kSeMineStone{"mine_stone01"};
inline constexpr SoundName kSeMineGlass{"mine_glass01"};
inline constexpr SoundName kSeSplash{"water01"};
inline constexpr SoundName kSeSwing{"swing01"};
inline constexpr SoundName kSeExperience{"exp01"};
inline constexpr SoundName kSePickaxeUp{"powerup01"};
inline constexpr SoundName kSeArmourUp{"powerup02"};
inline constexpr SoundName kSeHeal{"heal01"};
inline constexpr SoundName kSeDamage{"damage_player"};
inline constexpr SoundName kSeAcid{"acid01"};
inline constexpr SoundName kSeFire{"fire01"};
inline constexpr SoundName kSePlayerDead{"player_dead01"};
inline constexpr SoundName kSeSpatter{"spatter01"};
inline constexpr SoundName kSeRevive{"revive01"};
inline constexpr SoundName kSeGetBomb{"get01"};
inline constexpr SoundName kSeGetDiamond{"get02"};
inline constexpr SoundName kSeBomb{"bomb01"};
inline constexpr SoundName kSeJoin{"join01"};
inline constexpr SoundName kSeMenuChange{"menu_change"};
inline constexpr SoundName kSeGameOver{"gameover01"};
inline constexpr SoundName kSeGameClear{"gameclear01"};
inline constexpr SoundName kSeVoteOpen{"vote_open"};
inline constexpr SoundName kSeVoteYes{"vote_ok"};
inline constexpr SoundName kSeVoteNo{"vote_ng"};
inline constexpr SoundName kSeVoteAccepted{"vote_accept"};
inline constexpr SoundName kSeVoteRejected{"vote_reject"};

inline constexpr std::array kSoundEffects = {
    kSeMineDirt,   kSeMineStone,    kSeMineGlass,    kSeSplash,    kSeSwing,      kSeExperience,
    kSePickaxeUp,  kSeArmourUp,     kSeHeal,         kSeDamage,    kSeAcid,       kSeFire,
    kSePlayerDead, kSeSpatter,      kSeRevive,       kSeGetBomb,   kSeGetDiamond, kSeBomb,
    kSeJoin,       kSeMenuChange,   kSeGameOver,     kSeGameClear, kSeVoteOpen,   kSeVoteYes,
    kSeVoteNo,     kSeVoteAccepted, kSeVoteRejected,
};

// ---- Music (./res/bgm, looping Ogg Vorbis).
inline constexpr MusicName kMusicSurface{"forest01"};
inline constexpr MusicName kMusicShallowCaves{"cave01"};
inline constexpr MusicName kMusicDeep{"cave02"};
inline constexpr std::array kMusicTracks = {kMusicSurface, kMusicShallowCaves, kMusicDeep};
