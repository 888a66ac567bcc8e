// The Moon: mean elements, the additive terms and the largest periodic terms of longitude, in
// arc seconds.
#include <cmath>

#include "astronomy/series.h"
#include "common/angles.h"

namespace {

// coefficient (arc seconds) x sin(nl l + nlp l' + nf f + nd d)
struct MoonTerm {
    int nl, nlp, nf, nd;
    float coefficient;
};

// Source: E. W. Brown, Tables of the Motion of the Moon (1919), its largest terms in longitude.
// The further term in d + 2X, whose angle X is defined nowhere, is left out.
const MoonTerm moon_terms[] = {
    {1, 0, 0, -2, -4586.47f}, {1, 0, 0, 0, 22639.6f},  {0, 0, 0, 2, 2369.91f},
    {0, 1, 0, 0, -668.147f},  {2, 0, 0, 0, 769.016f},  {0, 0, 2, 0, -411.608f},
    {2, 0, 0, -2, -211.656f}, {1, 1, 0, -2, -205.962f}, {0, 1, 0, -2, -165.145f},
    {1, 0, 0, 2, 191.953f},   {1, 1, 0, 0, -109.673f}, {0, 0, 0, 1, -125.154f},
    {1, -1, 0, 0, 147.687f},  {0, 0, 2, -2, -55.173f}, {1, 0, 2, 0, -45.099f},
    {1, 0, 0, -4, -38.428f},  {1, 0, -2, 0, 39.529f},  {3, 0, 0, 0, 36.124f},
    {2, 0, 0, -4, -30.773f},  {1, -1, 0, -2, 28.475f}, {0, 1, 0, 2, -24.42f},
    {1, 0, 0, -1, 18.609f},   {0, 1, 0, 1, 18.023f},   {1, -1, 0, 2, 14.577f},
    {2, 0, 0, 2, 14.387f},    {0, 0, 0, 4, 13.902f},   {3, 0, 0, -2, -13.193f},
    {2, -1, 0, 0, 9.703f},    {2, 1, 0, -2, -8.627f},  {1, 0, -2, -2, 9.366f},
    {1, 0, 0, 1, -8.466f},    {0, 2, 0, 0, -7.486f},   {2, 1, 0, 0, -7.649f},
    {0, 2, 0, -2, -8.096f},   {1, 2, 0, -2, -7.412f},  {1, 0, -2, 2, -6.382f},
    {0, 0, 2, 2, -5.741f},    {1, 1, 0, -4, -4.391f},  {2, 0, 2, 0, -3.996f},
    {1, 1, 0, 2, -2.921f},    {1, 0, 0, -3, 3.215f},   {2, 1, 0, -4, -2.74f},
    {2, -1, 0, -2, -2.494f},  {1, -2, 0, 0, 2.58f},    {1, -2, 0, -2, 2.533f},
    {0, 1, 2, -2, -2.152f},   {1, 0, 0, 4, 1.979f},    {0, 1, 0, -4, -1.877f},
    {4, 0, 0, 0, 1.938f},     {2, 0, 0, -1, 1.75f},    {0, 1, -2, 2, -1.44f},
    {2, 0, -2, 0, -1.298f},   {1, 1, 0, 1, 1.267f},    {3, 0, 0, -4, -1.187f},
    {2, 0, 0, -3, 1.225f},    {1, 2, 0, 0, -1.167f},   {2, -1, 0, 2, 1.181f},
    {1, -1, 0, -1, -1.089f},  {3, 0, 0, 2, 1.06f},     {1, 0, 2, 2, -0.992f},
    {4, 0, 0, -2, -0.952f},   {2, 0, 0, -6, -0.57f},   {3, 1, 0, 0, -0.551f},
    {0, 0, 2, -1, 0.584f},    {3, -1, 0, 0, 0.681f},   {2, 0, 2, -2, 0.557f},
    {2, 0, -2, -2, 0.538f},   {1, 0, 0, -4, 0.636f},   {0, 1, 0, -1, 0.56f},
    {1, -2, 0, 2, 0.757f},
};
static_assert(sizeof(moon_terms) / sizeof(moon_terms[0]) == 70);

float sin_of(double argument) { return sin_deg(static_cast<float>(argument)); }

}  // namespace

void moon_position(const Instant& instant, BodyPositions& out) {
    const double t = instant.t;
    const LunarArguments& a = out.lunar;

    // Source: the additive terms of the Improved Lunar Ephemeris 1952-1959 (1954).
    const float big_a = sin_of(51.2 + 20.2 * t);
    const float v = 14.27f * sin_of(193.44 - 132.87 * t - 0.0091731 * instant.t_squared);
    const float n = a.sin_node;
    const float big_g = -15.58f * sin_of(a.node - 2.3 * t + 275.05);

    // The additive terms are summed in double from the single A, N, V and G.
    const double a_d = static_cast<double>(big_a);
    const double n_d = static_cast<double>(n);
    const double v_d = static_cast<double>(v);
    const double mean_longitude = a.moon_mean_longitude + (0.84 * a_d + 7.261 * n_d + v_d) / 3600.0;
    const float l = static_cast<float>(a.moon_anomaly + (2.94 * a_d + 9.337 * n_d + v_d) / 3600.0);
    const float d = static_cast<float>(a.elongation + (7.24 * a_d + 7.261 * n_d + v_d) / 3600.0);
    const float lp = static_cast<float>(out.mean_anomalies[1] + (-6.4 * a_d) / 3600.0);
    const double g_d = static_cast<double>(big_g);
    const float f = static_cast<float>(a.latitude_argument + (0.21 * a_d - 88.699 * n_d + v_d + g_d) / 3600.0);

    float sum = 0.0f;
    for (const MoonTerm& term : moon_terms) {
        const float argument = static_cast<float>(term.nl) * l + static_cast<float>(term.nlp) * lp +
                               static_cast<float>(term.nf) * f + static_cast<float>(term.nd) * d;
        sum = sum + term.coefficient * sin_deg(argument);
    }
    sum = sum / 3600.0f;

    float moon_s = static_cast<float>(static_cast<double>(sum + out.nutation_longitude) + mean_longitude);
    double moon_d = static_cast<double>(out.nutation_longitude) + static_cast<double>(sum) + mean_longitude;
    reduce_moon_longitude(moon_s, moon_d);
    out.positions[slot_moon] = moon_s;
    out.moon = moon_d;
}

void reduce_moon_longitude(float& moon_s, double& moon_d) {
    if (moon_s < 0.0f) {
        moon_s = moon_s + 360.0f;
        moon_d = moon_d + 360.0;
    }
    moon_s = real_mod(moon_s, 360.0f);
    moon_d = real_mod_d(moon_d, 360.0);
    if (moon_d < 0.0) moon_d = moon_d + 360.0;
}
