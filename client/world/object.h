#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "common/asset_names.h"

// Where an object is and how it moves: plain values, so a run's checkpoint can copy them whole.
struct ObjectMotion {
    double x = 0, y = 0;
    double vx = 0, vy = 0;
    double prevX = 0, prevY = 0;  // position at the end of the previous update
    int age = 0;                  // updates received
    double contactSize = 20;      // diameter for the contact pass
    double boxWidth = 22, boxHeight = 28;
    bool hitLeft = false, hitRight = false, hitCeiling = false, onGround = false;
    std::int8_t removal = 0;  // 0 live; 1..3 ending
};

// A world object of the client: everything that moves or is drawn on top of the map. Positions
// are world pixels (the object's centre), velocities pixels per frame.
class CObject : public ObjectMotion {
  public:
    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    // The virtual operations, in this order.
    virtual ~CObject() = default;
    virtual void Update() {}
    virtual void Draw() {}         // world layer, darkened by the map's light
    virtual void DrawOverlay() {}  // above the map's darkness
    virtual void OnExpire() {}     // right after the object ended itself
    virtual void OnContact(CObject* /*other*/) {}
    virtual double ReceiveHit(double /*amount*/, double /*kickX*/, double /*kickY*/) { return 0; }
    virtual void Notify(int /*value*/) {}

    // Ends the object: it freezes, stops being drawn and is destroyed a few passes later.
    // Does nothing when it is already ending.
    void EndSelf();
};

// A character's health and defence, as plain values a checkpoint copies.
struct CharVitals {
    double hp = 100;
    double maxHp = 100;
    double walkSpeed = 6;
    double defence = 0;
    int dead = 0;
    int gibbed = 0;
    int invulnerable = 0;  // frames during which hits are ignored
};

// A character: the health and defence state the damage rules work on.
class CChar : public CObject, public CharVitals {
  public:
    // The hit routine of the damage rules: returns the damage dealt.
    double ApplyDamage(double amount, double kickX, double kickY, std::optional<SoundName> sound);
    // The hit's sound when it is silent (its caller plays a sound of its own).
    static constexpr std::optional<SoundName> kSilentHit{};
};
