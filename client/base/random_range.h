#pragma once

// Uniform real number between the smaller and the larger of a and b.
double RandomRange(double a, double b);
