#pragma once
// Trigonometry in degrees and the real modulo. Angles are single precision; the library function
// is computed in double and rounded to single, the argument in radians formed in single.
#include <cmath>

// pi_d is 4 atan(1) in double, written as its value so that every constant is fixed at compile
// time and no start-up order can leave one unset.
inline constexpr double pi_d = 3.141592653589793;
inline constexpr float pi_s = static_cast<float>(pi_d);
inline constexpr double deg_per_rad_d = 180.0 / pi_d;
inline constexpr float deg_per_rad_s = static_cast<float>(deg_per_rad_d);
inline constexpr double rad_per_deg_d = pi_d / 180.0;
inline constexpr float rad_per_deg_s = static_cast<float>(rad_per_deg_d);

float sin_deg(float x);
float cos_deg(float x);
// sin_deg and cos_deg of one argument from one library call: the same two values, bit for bit.
void sin_cos_deg(float x, float& sine, float& cosine);
float tan_deg(float x);
float cot_deg(float x);
float atan_deg(float x);  // x a ratio; degrees in (-90, 90)
float asin_deg(float x);  // defined for -1 < x < 1 only
float acos_deg(float x);
float real_mod(float x, float y);       // (x / y - floor(x / y)) * y, in single
double real_mod_d(double x, double y);  // the same in double

// An angle less its whole turns, x - 360 floor(x / 360): the reduction of the report's
// interpolated longitudes and of the sidereal offset's arguments. It rounds differently from
// real_mod(x, 360), so each caller keeps the one it has always used.
inline float reduce_360(float x) { return x - 360.0f * std::floor(x / 360.0f); }
inline double mod360(double x) { return x - 360.0 * std::floor(x / 360.0); }
