/*
 * Moves a point one step per update and ends it once age exceeds life.
 */
#include "client/world/particle.h"

CParticle::CParticle(double x, double y) {
    this->x = x;
    this->y = y;
}

void CParticle::Move() {
    vx = vx * dampX + ax;
    vy = vy * dampY + ay;
    x += vx;
    y += vy;
}

void CParticle::Update() {
    Move();
    if (age > life) EndSelf();
}
