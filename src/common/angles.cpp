/*
 * Computes trigonometry in degrees and floored remainders for single precision angles. Each
 * function rounds to single at fixed steps around a double library call, so merging steps or
 * widening a variable can change the last bits of results.
 */
#include "common/angles.h"

#include "common/platform.h"

float sin_deg(float x) {
    const float radians = x * rad_per_deg_s;
    return static_cast<float>(std::sin(static_cast<double>(radians)));
}

float cos_deg(float x) {
    const float radians = x * rad_per_deg_s;
    return static_cast<float>(std::cos(static_cast<double>(radians)));
}

float tan_deg(float x) {
    const float radians = x * rad_per_deg_s;
    return static_cast<float>(std::tan(static_cast<double>(radians)));
}

float cot_deg(float x) { return 1.0f / tan_deg(x); }

float atan_deg(float x) {
    const float radians = static_cast<float>(std::atan(static_cast<double>(x)));
    return radians * deg_per_rad_s;
}

float asin_deg(float x) {
    // The arcsine is the arctangent of x / sqrt(1 - x * x): 0.5 / 0.8660 = 0.5774 gives 30
    // degrees.
    const float square = x * x;
    const float root = static_cast<float>(std::sqrt(static_cast<double>(1.0f - square)));
    return atan_deg(x / root);
}

float acos_deg(float x) { return 90.0f - asin_deg(x); }

float real_mod(float x, float y) {
    // The floor makes negative angles come out positive: -30 by 360 gives -0.0833 + 1 = 0.9167,
    // times 360 = 330.
    const float ratio = x / y;
    return (ratio - std::floor(ratio)) * y;
}

double real_mod_d(double x, double y) {
    const double ratio = x / y;
    return (ratio - std::floor(ratio)) * y;
}

void sin_cos_deg(float x, float& sine, float& cosine) {
    const float radians = x * rad_per_deg_s;
    double s = 0;
    double c = 0;
    sin_cos(static_cast<double>(radians), s, c);
    sine = static_cast<float>(s);
    cosine = static_cast<float>(c);
}
