/*
 * Computes sines, powers, logarithms and small shaping curves with basic arithmetic and
 * fixed-length series. The larger functions first reduce their argument to a short range where the
 * series converges fast, then undo the reduction. Sine and Cosine go through SineTurns; Exp,
 * NoteFrequency and DecibelsToGain go through ExpTwo.
 */
#include "tools/asset_generator/exact_math.h"

#include <cstdint>

double FloorOf(double x) {
    // The cast drops the fraction towards zero, so negatives need one step down: -1.5 becomes -1,
    // then -2.
    double t = static_cast<double>(static_cast<int64_t>(x));
    return t > x ? t - 1.0 : t;
}

double SineTurns(double turns) {
    // Reduce to [-0.5, 0.5) turns, then to [-0.25, 0.25] by symmetry, then a Taylor series.
    double r = turns - FloorOf(turns + 0.5);
    // Mirrors around the quarter turn: 0.4 turns has the same sine as 0.1.
    if (r > 0.25) r = 0.5 - r;
    if (r < -0.25) r = -0.5 - r;
    double x = r * kTwoPi;
    double x2 = x * x;
    double term = x;
    double sum = x;
    for (int k = 1; k <= 9; ++k) {
        term *= -x2 / static_cast<double>((2 * k) * (2 * k + 1));
        sum += term;
    }
    return sum;
}

double Sine(double x) {
    return SineTurns(x / kTwoPi);
}
double Cosine(double x) {
    return SineTurns(x / kTwoPi + 0.25);
}

double ExpTwo(double x) {
    if (x < -1000.0) return 0.0;
    double whole = FloorOf(x);
    double frac = (x - whole) * 0.6931471805599453;  // e^frac' with frac' in [0, ln 2)
    double term = 1.0;
    double sum = 1.0;
    for (int k = 1; k <= 14; ++k) {
        term *= frac / static_cast<double>(k);
        sum += term;
    }
    int n = static_cast<int>(whole);
    double scale = 1.0;
    double base = n >= 0 ? 2.0 : 0.5;
    // Squares the base for each bit of the exponent: 5 is binary 101, so scale becomes 2 * 16 =
    // 32. Negative exponents use 0.5 as the base.
    for (int m = n >= 0 ? n : -n; m > 0; m >>= 1) {
        if (m & 1) scale *= base;
        base *= base;
    }
    return sum * scale;
}

double Exp(double x) {
    return ExpTwo(x * 1.4426950408889634);
}

double LogTwo(double x) {
    double whole = 0.0;
    // x must be above zero, since doubling never lifts zero to 1. For 8, three halvings give whole
    // = 3 and the series adds 0.
    while (x >= 2.0) {
        x *= 0.5;
        whole += 1.0;
    }
    while (x < 1.0) {
        x *= 2.0;
        whole -= 1.0;
    }
    // ln(x) = 2 atanh((x - 1) / (x + 1)) with x in [1, 2).
    double y = (x - 1.0) / (x + 1.0);
    double y2 = y * y;
    double term = y;
    double sum = 0.0;
    for (int k = 0; k < 30; ++k) {
        sum += term / static_cast<double>(2 * k + 1);
        term *= y2;
    }
    return whole + 2.0 * sum * 1.4426950408889634;
}

double NoteFrequency(double note) {
    return 440.0 * ExpTwo((note - 69.0) / 12.0);
}
double DecibelsToGain(double decibels) {
    return ExpTwo(decibels / 6.020599913279624);
}
double Clamp(double x, double lo, double hi) {
    return x < lo ? lo : (x > hi ? hi : x);
}
double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}
double SmoothStep(double edge0, double edge1, double x) {
    // Edges may be given in falling order for a falling curve, but must differ, as their distance
    // is the divisor.
    double t = Clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}
