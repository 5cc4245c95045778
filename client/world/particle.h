#pragma once
#include "client/world/object.h"

// A moving point with acceleration and damping that ends after its lifetime.
class CParticle : public CObject {
  public:
    CParticle(double x, double y);
    void Update() override;

    int life = 20;  // ends in the first update that starts with age above it
    double ax = 0, ay = 0;
    double dampX = 0, dampY = 0;

  protected:
    // One step of motion: damping, then acceleration, then the move.
    void Move();
};
