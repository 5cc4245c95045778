#pragma once
#include "client/world/particle.h"

// A sprite-sheet animation played once, additively, at a place or following an object.
class CDupAnim : public CParticle {
  public:
    // At a place: a row of seven frames, four updates each.
    CDupAnim(int image, double x, double y);
    // Following an object from its current position.
    CDupAnim(CObject* follow, int image, int columns, int rows, int frameTicks);
    ~CDupAnim() override = default;
    void Update() override;
    void Draw() override;

    int image = 0;
    int columns = 1, rows = 1;
    int frameWidth = 0, frameHeight = 0;
    CObject* follow = nullptr;
    double yOffset = 0;
    bool fade = true;  // fades out over the second half
    int frameTicks = 1;
    int frame = 0;
    int tick = 0;
    double scale = 1.0;

  private:
    void MeasureFrames();
};
