#pragma once
#include <string>
#include <vector>

#include "client/world/particle.h"

class CPlayer;

// Kinds of pop-up text.
enum PopupKind { PopupHealth = 0, PopupExperience = 1, PopupBomb = 2, PopupDiamond = 3 };

// The number that jumps out of a player. A pop-up of the same kind for the same player shortly
// after another is merged into it: the earlier one grows and jumps again.
class CPopDamage : public CParticle {
  public:
    // Hand the result to AddEffect either way: a merged pop-up has already ended itself.
    CPopDamage(double value, CPlayer* owner, int kind);
    ~CPopDamage() override;
    void Update() override;
    void DrawOverlay() override;

    double value = 0;
    int kind = PopupHealth;
    CPlayer* owner = nullptr;  // compared only
    bool registered = false;
};

// The live pop-ups that later ones may merge into, in creation order.
extern std::vector<CPopDamage*> popupRegistry;

// What a pop-up of a kind and value shows: its text, scale and colour (RGB).
struct PopupLook {
    std::string text;
    double scale;
    int red, green, blue;
};
PopupLook LookOfPopup(int kind, double value);
