#include "astronomy/houses.h"

#include <cmath>

#include "common/angles.h"
#include "common/chart_points.h"

namespace {

bool koch_defined(const HouseWork& work) {
    const float x = tan_deg(work.latitude) * tan_deg(work.obliquity.epsilon) * sin_deg(work.ramc);
    return std::fabs(x) < 1.0f && std::isfinite(work.ascensional_difference);
}

bool latitude_is_zero(float latitude) { return latitude == 0.0f || latitude == 360.0f; }

// The routine of one system for cusp k; false when it cannot serve the chart.
bool system_cusp(HouseWork& work, int system, int k) {
    const int n = k - 10;
    const float phi = work.latitude;
    const float thirty_n = 30.0f * static_cast<float>(n);
    const bool meridian_pair = k == 7 || k == 10;
    switch (system) {
        case house_koch: {
            if (meridian_pair) return true;
            float a = static_cast<float>(n) * work.semi_arc / 3.0f + work.ramc_minus_ad;
            if (k < 10) a = a + 2.0f * work.semi_arc;
            float lambda = cusp_from_oblique_ascension(work, a, phi);
            if (k < 10) lambda = real_mod(lambda + 180.0f, 360.0f);
            work.cusps[k] = lambda;
            return true;
        }
        case house_placidus:
            if (meridian_pair) return true;
            return placidus_semi_arc(work, k, work.cusps[k]);
        case house_regiomontanus:
            if (meridian_pair) return true;
            work.hour_offset[k] = thirty_n;
            // At the equator the pole formula divides by zero; its limit, 90, gives the
            // Meridian cusps.
            work.pole[k] = latitude_is_zero(phi) ? 90.0f : atan_deg(-cot_deg(phi) / sin_deg(thirty_n));
            cusp_from_circle(work, k);
            return true;
        case house_campanus:
            if (meridian_pair) return true;
            work.hour_offset[k] = atan_deg(cos_deg(phi) * tan_deg(thirty_n));
            work.pole[k] = acos_deg(-sin_deg(phi) * sin_deg(thirty_n));
            cusp_from_circle(work, k);
            return true;
        case house_meridian:
            if (k == 10) return true;
            work.hour_offset[k] = thirty_n;
            work.pole[k] = 90.0f;
            cusp_from_circle(work, k);
            return true;
        case house_topocentric: {
            if (meridian_pair) return true;
            const float pole = atan_deg(static_cast<float>(n) * tan_deg(phi) * 0.33333334f);
            work.cusps[k] = cusp_from_oblique_ascension(work, thirty_n + work.ramc, pole);
            return true;
        }
        case house_equal:
            if (k == 7) return true;
            work.cusps[k] = real_mod(thirty_n + work.cusps[1] - 90.0f, 360.0f);
            return true;
        case house_porphyry: {
            if (meridian_pair) return true;
            const float midheaven = work.cusps[10];
            const float quadrant = k > 10 ? real_mod(work.cusps[1] - midheaven, 360.0f)
                                          : real_mod(midheaven - work.cusps[7], 360.0f);
            work.cusps[k] = real_mod(static_cast<float>(n) * quadrant / 3.0f + midheaven, 360.0f);
            return true;
        }
        default:
            return false;
    }
}

bool run_system(HouseWork& work, int system) {
    if (system == house_koch && !koch_defined(work)) return false;
    for (int k = 7; k <= house_count; ++k) {
        if (!system_cusp(work, system, k)) return false;
        work.cusps[k - 6] = real_mod(work.cusps[k] + 180.0f, 360.0f);
    }
    for (int k = 1; k <= house_count; ++k) {
        if (!std::isfinite(work.cusps[k])) return false;
    }
    return true;
}

}  // namespace

HouseWork house_work(float ramc, const Obliquity& obliquity, float latitude) {
    HouseWork work;
    work.ramc = ramc;
    work.latitude = latitude;
    work.obliquity = obliquity;
    work.ascensional_difference =
        asin_deg(tan_deg(latitude) * tan_deg(obliquity.epsilon) * sin_deg(ramc));
    work.semi_arc = work.ascensional_difference + 90.0f;
    work.ramc_minus_ad = ramc - work.ascensional_difference;
    work.placidus_k = -tan_deg(latitude) * tan_deg(obliquity.epsilon);
    return work;
}

void cusp_from_circle(HouseWork& work, int k) {
    const float h = real_mod(work.hour_offset[k] + work.ramc, 360.0f);
    const float epsilon = work.obliquity.epsilon;
    float lambda = 0;
    if (work.pole[k] == 90.0f) {
        lambda = atan_deg(tan_deg(h) / cos_deg(epsilon));
    } else {
        lambda = atan_deg(sin_deg(h) /
                          (cos_deg(h) * cos_deg(epsilon) + cot_deg(work.pole[k]) * sin_deg(epsilon)));
    }
    if (lambda < 0.0f) lambda = lambda + 180.0f;
    if (h >= 180.0f) lambda = lambda + 180.0f;
    work.cusps[k] = lambda;
}

float cusp_from_oblique_ascension(const HouseWork& work, float oblique_ascension, float pole) {
    const float x = real_mod(oblique_ascension, 360.0f);
    float alpha = atan_deg(sin_deg(x) / (cos_deg(x) - tan_deg(pole) * tan_deg(work.obliquity.epsilon)));
    if (alpha < 0.0f) alpha = alpha + 180.0f;
    if (x >= 180.0f) alpha = alpha + 180.0f;
    return longitude_from_ra(work, alpha);
}

float longitude_from_ra(const HouseWork& work, float right_ascension) {
    const float alpha = real_mod(right_ascension, 360.0f);
    float lambda = atan_deg(tan_deg(alpha) / cos_deg(work.obliquity.epsilon));
    if (lambda < 0.0f) lambda = lambda + 180.0f;
    if (alpha >= 180.0f) lambda = lambda + 180.0f;
    return lambda;
}

bool placidus_semi_arc(const HouseWork& work, int k, float& cusp) {
    const float fraction = static_cast<float>(k - 10) / 3.0f;
    auto f = [&](float x) { return cos_deg(x) - sin_deg(fraction * x + work.ramc) * work.placidus_k; };
    float x0 = 0.0f, f0 = f(0.0f);
    float x1 = 180.0f, f1 = f(180.0f);
    // Two first values closer than the stopping test leave no root: the chart falls back.
    if (!(std::fabs(f1 - f0) >= 0.001f)) return false;
    float x2 = 0;
    for (int step = 1; std::fabs(f1 - f0) >= 0.001f; ++step) {
        if (step > 50) return false;
        x2 = x1 - (x1 - x0) / (f1 - f0) * f1;
        const float f2 = f(x2);
        if (!std::isfinite(x2) || !std::isfinite(f2)) return false;
        x0 = x1;
        f0 = f1;
        x1 = x2;
        f1 = f2;
    }
    cusp = longitude_from_ra(work, fraction * x2 + work.ramc);
    return std::isfinite(cusp);
}

void chart_angles(HouseWork& work, PositionList& positions) {
    const float phi = work.latitude;
    work.hour_offset[7] = -90.0f;
    work.pole[7] = 90.0f - phi;
    cusp_from_circle(work, 7);
    const float ascendant = real_mod(work.cusps[7] + 180.0f, 360.0f);
    work.cusps[1] = ascendant;

    work.hour_offset[10] = 0.0f;
    work.pole[10] = 90.0f;
    cusp_from_circle(work, 10);
    work.cusps[4] = real_mod(work.cusps[10] + 180.0f, 360.0f);

    work.hour_offset[0] = -90.0f;
    work.pole[0] = 180.0f - phi;
    cusp_from_circle(work, 0);
    const float vertex = work.cusps[0];

    work.hour_offset[0] = 90.0f;
    work.pole[0] = 90.0f;
    cusp_from_circle(work, 0);
    const float east_point = work.cusps[0];

    positions[slot_ascendant] = ascendant;
    positions[slot_midheaven] = work.cusps[10];
    positions[slot_vertex] = vertex;
    positions[slot_east_point] = east_point;
    positions[slot_pars_fortuna] =
        real_mod(ascendant - positions[slot_sun] + positions[slot_moon], 360.0f);
}

HouseOutcome house_cusps(HouseWork& work, int system) {
    const CuspList angles = work.cusps;
    if (run_system(work, system)) return {system, false};
    work.cusps = angles;
    run_system(work, house_porphyry);
    return {house_porphyry, system != house_porphyry};
}
