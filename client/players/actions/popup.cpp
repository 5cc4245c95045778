/*
 * Shows the numbers and words that jump out of a player, adding up those that come in quick
 * succession. The constructor looks in popupRegistry for a young pop-up of the same owner and
 * kind; if there is one, it takes the new value and starts over, and the newcomer ends itself.
 * Otherwise the newcomer registers and stays listed until its destructor runs. Update makes the
 * jump and ends the pop-up by age, and DrawOverlay asks LookOfPopup for the text at each draw, so
 * a merged value shows at once.
 */
#include "client/players/actions/popup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "client/base/screen_size.h"
#include "client/base/text_draw.h"
#include "client/players/player.h"
#include "client/world/map_draw.h"
#include "client/world/world_text.h"
#include "common/text_catalogue.h"
#include "common/text_utils.h"
#include "kit/core/random.h"
#include "kit/draw/graphics.h"

std::vector<CPopDamage*> popupRegistry;

namespace {

// A pop-up younger than this takes in the next one of its kind for its player.
constexpr int kMergeAge = 16;
constexpr int kInitialLife = 20;  // before the pop-up knows whether it merges
constexpr int kPopupLife = 60;
constexpr double kPopupDamping = 0.9;
constexpr double kPopupJumpSpeed = 4;
// Pop-ups stay this far inside the top and bottom edges of the 600-pixel screen.
constexpr double kEdgeMargin = 48;
constexpr int kPopupFont = 0;

// The whole part of |value| as plain decimal; beyond what an int holds it stays at the largest.
std::string WholeNumber(double value) {
    double magnitude = std::floor(std::fabs(value));
    // Written as a negated test so that NaN, which fails every comparison, also ends at the
    // largest int; casting it or a larger value would be undefined.
    if (!(magnitude <= INT_MAX)) magnitude = INT_MAX;
    return IntToText(static_cast<int>(magnitude), 1);
}

}  // namespace

PopupLook LookOfPopup(int kind, double value) {
    switch (kind) {
        case PopupHealth: {
            // 100 points give a scale of 2.4, and from 500 on it stays at 8.
            const double scale = std::min(8.0, std::fabs(value) * 7 / 500 + 1);
            if (value >= 0) return {WholeNumber(value), scale, 250, 10, 10};  // damage
            return {WholeNumber(value), scale, 10, 250, 10};                  // healing
        }
        case PopupExperience:
            return {"+ " + WholeNumber(value), 1.0, 250, 250, 0};
        case PopupBomb:
            return {value <= 1 ? std::string(Tr("Bomb Ready"))
                               : Fill(Tr("Bomb + %s"), {WholeNumber(value)}),
                    1.5, 0, 250, 250};
        case PopupDiamond:
            return {Tr("DIAMOND!!"), 1.5, 0, 250, 250};
        default:
            return {"", 1.0, 0, 0, 0};
    }
}

CPopDamage::CPopDamage(double value, CPlayer* owner, int kind)
    : CParticle(0, 0), value(value), kind(kind), owner(owner) {
    const CObject* anchor = owner;
    if (anchor != nullptr) {
        x = anchor->x;
        y = anchor->y;
    }
    life = kInitialLife;
    for (CPopDamage* earlier : popupRegistry) {
        if (earlier->age < kMergeAge && earlier->owner == owner && earlier->kind == kind) {
            earlier->x = x;
            earlier->y = y;
            earlier->vx = 0;
            earlier->vy = 0;
            earlier->age = 0;
            // Damage and healing share a kind, so they offset each other: 30 damage followed by a
            // heal of 12 leaves a red 18. Setting age back to 0 above lets Update make the jump
            // again.
            earlier->value += value;
            EndSelf();
            return;
        }
    }
    life = kPopupLife;
    dampX = kPopupDamping;
    dampY = kPopupDamping;
    registered = true;
    popupRegistry.push_back(this);
}

CPopDamage::~CPopDamage() {
    if (registered) std::erase(popupRegistry, this);
}

void CPopDamage::Update() {
    if (age == 1) {
        vy -= kPopupJumpSpeed;
        // Drawn in a statement of its own, which fixes the order of the two random calls. Their
        // difference lies between -1 and 1 and favours small sideways drifts.
        const double first = CosmeticRandomRange(0.0, 1.0);
        vx += first - CosmeticRandomRange(0.0, 1.0);
    }
    Move();
    if (life < age) EndSelf();
}

void CPopDamage::DrawOverlay() {
    const PopupLook look = LookOfPopup(kind, value);
    if (look.text.empty()) return;
    const double top = map.drawCameraY + kEdgeMargin;
    const double bottom = map.drawCameraY + kScreenHeight - kEdgeMargin;
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    // Only the drawn height is clamped; y itself keeps moving freely.
    DrawTextWorld(x, std::clamp(y, top, bottom), GetColor(look.red, look.green, look.blue),
                  kPopupFont, AlignCentre, look.scale, look.scale, look.text);
    SetDrawMode(DX_DRAWMODE_NEAREST);
}
