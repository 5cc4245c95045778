#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "client/world/object.h"
#include "common/asset_names.h"
#include "net/protocol.h"

struct InputDevice;

// Aim directions of `facing`.
enum Facing { FacingRight = 0, FacingUp = 1, FacingLeft = 2, FacingDown = 3 };

// Indices of `timers`.
enum PlayerTimer {
    DigCooldown = 0,
    BombCooldown = 1,
    SwingLeft = 2,
    SwingLength = 3,
    NoBombsMark = 4,  // the bomb key was pressed with no bomb: the HUD's count shows it
};
// What took health last: the defeat screen names it, and the first hurt of each kind is
// explained once per save folder.
enum HurtCause {
    HurtNone = 0,
    HurtDepth = 1,
    HurtLava = 2,
    HurtAcid = 3,
    HurtFall = 4,
    HurtDarkness = 5,
    HurtLagging = 6,  // left above the top of the view
};
// The bit of settings.ini's hints_shown for the hint about a block too hard for the pickaxe: the
// bits below it belong to the hurt causes.
constexpr int kTooHardHintBit = 1 << 7;
// Frames the HUD marks a bomb key pressed with no bomb.
constexpr int kNoBombsMarkFrames = 40;

constexpr int kPlayerTimerCount = 10;
// Frames of invulnerability and of the HUD's marker after a start or a revival.
constexpr int kFreshStartFrames = 180;

// Everything a player is during a run besides its motion and health, as plain values: a run's
// checkpoint copies it whole, so a field added here is restored with the others.
struct PlayerRunState {
    int index = 0;
    std::string name;  // UTF-8
    bool joined = false;
    int facing = FacingDown;
    int pickExp = 0, pickLevel = 0;
    int armourExp = 0, armourLevel = 0;
    int bombs = 0;
    int frenzy = 0;
    int frenzyMax = 900;
    int liquidFrames = 0;  // consecutive frames in a liquid
    int liquidBlock = 0;   // the liquid entered last
    int hazardCooldown = 0;
    int lastHurt = HurtNone;
    // The health the drain takes now, per second, and why (HurtDepth or HurtLagging; HurtNone
    // while nothing drains): the display shows it by the health gauge.
    double drainPerSecond = 0;
    int drainCause = HurtNone;
    int oresBroken = 0;  // ore blocks this player broke in the run
    int deepestRow = -1;
    double deepestY = 0;
    int reachedEnd = 0;
    bool remote = false;
    const InputDevice* input = nullptr;
    std::array<double, kPlayerTimerCount> timers{};
    bool faceLeft = false;
    int walkFrames = 0;
    int respawnBlink = kFreshStartFrames;
    std::uint8_t remoteInput = 0;  // ActionBit* of a remote player
    double checkpointX = 0, checkpointY = 0;
    int hudBlink = 0, panelBlink = 0;
    int roundTrip = 0;
};
// How a miner looks in one frame: enough to draw it again without the player, as the ghost does.
struct MinerPose {
    const SubImage* sprite = &kMinerUsual;  // a picture of the miner's set
    bool faceLeft = false;
    bool swinging = false;
    double swingDegrees = 0;  // the pickaxe's angle while swinging
};
// Draws a pose at a screen position; the caller sets the brightness and the blend.
void DrawMinerPose(const MinerPose& pose, float sx, float sy);

// The one character of the game: eight of them live for the whole program, and a run uses those
// that join. Offline players 0..3 are driven by the local devices; online one player is local and
// the others follow the server's state messages.
class CPlayer : public CChar, public PlayerRunState {
  public:
    explicit CPlayer(int index);
    ~CPlayer() override;

    // Per-run reset.
    void Reset();

    void Update() override;
    void Draw() override;
    void DrawOverlay() override;
    // The pose Draw shows this frame (it advances the walk: call it once per drawn frame).
    MinerPose Pose();
    // A hit scaled by the difficulty's damage factor, with its sound (kSilentHit for none);
    // returns the damage dealt.
    virtual double Damage(double amount, double kickX, double kickY,
                          std::optional<SoundName> sound);
    // The effect of a broken item block of this kind, found at (x, y).
    virtual void TakeItem(int kind, double x, double y);

    void Join();
    // Records depth while alive and lets the map generate ahead.
    void ReportDepth(double y);

    // One hit of the pickaxe (or of a bomb) on the cell holding (px, py); the broken block's id.
    int DigAt(int levelBonus, bool byPlayer, double px, double py, double powerScale);
    // The ore and the item of a broken block (an id of the block table, a byte on the wire)
    // credited to this player; an item takes effect at (x, y).
    void CreditBrokenBlock(int blockId, double x, double y);
    // Experience, or healing, for one broken ore of tier oreTier.
    void GainOre(int oreTier, bool shared);
    void GainPickExp(int oreTier, int exp, bool shared, bool present);
    void GainArmourExp(int oreTier, int exp, bool shared, bool present);
    void OreHeal(int oreTier, bool shared);
    void ShareOre(int oreTier);
    // Health and defence follow the armour's tier.
    void ApplyArmourTier();

    // Shows a health change over the player: damage positive, healing negative.
    void PopHp(double value);
    void Revive(double x, double y);
    void SpawnGore();

    void ThrowBomb();
    // Health was taken by cause: remembered, and explained the first time (local players only).
    void NoteHurt(int cause);
    // A hit of this player's pickaxe, at pick level level, on the cell: when its block needs a
    // better pick, the first such hit explains what to do.
    void NoteTooHard(int column, int row, int level);
    // Another player's blast in an online game, centred on a cell.
    void ReplayBomb(int column, int row);

    // The online side-column panel.
    void DrawCompactPanel();

    // Whether an action is held: the device's reading, or a remote player's action bits.
    bool Held(int action) const;
    // Whether an action was pressed this frame on the player's own device.
    bool Pressed(int action) const;
    // The actions the player's device holds now, as remote action bits.
    std::uint8_t HeldActionBits() const;
    bool HasEmptyDevice() const;
    bool OnJoypad() const;
    bool IsOnlineLocal() const;
    // The cell the player aims at: one cell from its centre in the facing direction.
    double TargetX() const;
    double TargetY() const;

  private:
    void LiveUpdate();
    void BodyUpdate();
    void MoveWithMap(bool collide);
    void Liquid();
    void Splash();
    void Control();
    void DigAndSwing();
    void ThrowOnPress();
    void DepthAndLamp(double vy0);
    void Landing(double vy0);
    void Darkness();
    void Drain();
    void Hazards();
    void EndOfWorld();
    void Defeat();
    void Gib();
    void BreakBody();
    void RunDownTimers();
    void Vibrate(int power, int timeMs) const;
    const SubImage& Sprite();
    double SwingDegrees() const;
    void DrawLabel() const;
    void DrawPanelBacking(int centreX) const;
    void DrawToolBlock(int centreX, int top, int level, int exp, const char* label) const;
    void DrawHealth(int centreX);
    void DrawHeadBar() const;
    void DrawBombsAndFrenzy(int centreX) const;
    void DrawDrain(int centreX, int top) const;
    void DrawDigCursor() const;
};

// Revives or heals every player at the cell of (x, y).
void ReviveAll(double x, double y);
// 0 while someone plays on, 1 defeat, 2 clear: decided by the first player in index order who is
// in play or has reached the end.
int RunOutcome();
