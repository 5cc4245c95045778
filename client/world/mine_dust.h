#pragma once
#include <cstdint>

#include "client/world/particle.h"

// A grain of dust in a block's colour that falls, shrinks and fades over its life.
class CMineDust : public CParticle {
  public:
    // colour is a packed RGB (as the catalogue holds it); size is the grain's full size.
    CMineDust(std::uint32_t colour, int size, double x, double y);
    ~CMineDust() override = default;
    void Update() override;
    void Draw() override;

    int image = 0;
    int red = 0, green = 0, blue = 0;
    int size = 0;
};
