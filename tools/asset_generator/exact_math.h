#pragma once
// Sine, exponentials and friends from plain arithmetic only. The C library's versions pick
// different code paths on different processors, which could change a last bit of a sample and
// so the bytes of a file; these give the same result wherever the same binary runs.

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// Largest integer not above x, for |x| below 2^62.
double FloorOf(double x);
// Sine of x radians.
double Sine(double x);
double Cosine(double x);
// Sine of a phase given in turns (1.0 = one full cycle).
double SineTurns(double turns);
// 2 to the power x.
double ExpTwo(double x);
// e to the power x.
double Exp(double x);
// Base-2 logarithm of a positive x.
double LogTwo(double x);
// Frequency in hertz of a MIDI-style note number (69 = A 440 Hz).
double NoteFrequency(double note);
// Decibels to an amplitude factor.
double DecibelsToGain(double decibels);
double Clamp(double x, double lo, double hi);
double Lerp(double a, double b, double t);
// 0 below edge0, 1 above edge1, a smooth step between.
double SmoothStep(double edge0, double edge1, double x);
