/*
 * Computes the chart angles and the twelve house cusps with one set of templates, run in float
 * over HouseWork or in double over PreciseHouseWork. A chart gets its auxiliary values first, then
 * its angles, then its cusps; the order matters because the angles step stores cusps 1, 4, 7 and
 * 10, which the system routines keep or build on. Points on the equator reach the ecliptic through
 * the pole of a circle or through right ascension. A system that cannot serve the chart gives way
 * to Porphyry, which needs only the stored angles.
 */
#include "astronomy/houses.h"

#include <cmath>
#include <type_traits>

#include "common/angles.h"
#include "common/chart_points.h"

namespace {

// The work of one chart in double: the precise chart's counterpart of HouseWork.
struct PreciseHouseWork {
    double ramc = 0;
    double latitude = 0;
    double epsilon = 0;  // true obliquity, degrees
    double ascensional_difference = 0;
    double semi_arc = 0;
    double ramc_minus_ad = 0;
    double placidus_k = 0;
    std::array<double, 13> cusps{};
    std::array<double, 13> hour_offset{};
    std::array<double, 13> pole{};
};

// Trigonometry in degrees for either precision: the single routines of the chart's own values
// (rounded as they round), and plain double ones for a precise chart.
float d_sin(float x) { return sin_deg(x); }
float d_cos(float x) { return cos_deg(x); }
float d_tan(float x) { return tan_deg(x); }
float d_cot(float x) { return cot_deg(x); }
float d_atan(float x) { return atan_deg(x); }
float d_asin(float x) { return asin_deg(x); }
float d_acos(float x) { return acos_deg(x); }
float d_mod(float x, float y) { return real_mod(x, y); }
// The argument's type picks the overload, so the templates write their constants as Real(...). A
// bare 90.0 in a float expression would promote it to double and select these routines, changing
// the rounding.
double d_sin(double x) { return std::sin(x * rad_per_deg_d); }
double d_cos(double x) { return std::cos(x * rad_per_deg_d); }
double d_tan(double x) { return std::tan(x * rad_per_deg_d); }
double d_cot(double x) { return 1.0 / std::tan(x * rad_per_deg_d); }
double d_atan(double x) { return std::atan(x) * deg_per_rad_d; }
double d_asin(double x) { return std::asin(x) * deg_per_rad_d; }
double d_acos(double x) { return std::acos(x) * deg_per_rad_d; }
double d_mod(double x, double y) { return real_mod_d(x, y); }

float epsilon_of(const HouseWork& work) { return work.obliquity.epsilon; }
double epsilon_of(const PreciseHouseWork& work) { return work.epsilon; }

template <typename Work>
using RealOf = decltype(Work::ramc);

// Needs ramc, latitude and the obliquity already in place. The arcsine has no value once its
// argument exceeds 1 in size, which koch_defined tests before Koch uses these fields; placidus_k
// involves no arcsine.
template <typename Work>
void set_auxiliaries(Work& work) {
    using Real = RealOf<Work>;
    const Real epsilon = epsilon_of(work);
    work.ascensional_difference = d_asin(d_tan(work.latitude) * d_tan(epsilon) * d_sin(work.ramc));
    work.semi_arc = work.ascensional_difference + Real(90);
    work.ramc_minus_ad = work.ramc - work.ascensional_difference;
    work.placidus_k = -d_tan(work.latitude) * d_tan(epsilon);
}

// Depends on the RAMC as well as the latitude: at latitude 70 and obliquity 23.44 the tangents
// multiply to about 1.19, so RAMC 90 is refused while RAMC 30 gives about 0.60 and passes.
template <typename Work>
bool koch_defined(const Work& work) {
    using Real = RealOf<Work>;
    const Real x = d_tan(work.latitude) * d_tan(epsilon_of(work)) * d_sin(work.ramc);
    return std::fabs(x) < Real(1) && std::isfinite(work.ascensional_difference);
}

// South is held as 360 minus the value, so the equator may arrive as 0 or 360. The comparison is
// exact; a latitude merely close to zero still takes the general formula.
template <typename Real>
bool latitude_is_zero(Real latitude) { return latitude == Real(0) || latitude == Real(360); }

// Reads hour_offset[k] and pole[k], which the caller must set first, and writes cusps[k].
template <typename Work>
void circle_cusp(Work& work, int k) {
    using Real = RealOf<Work>;
    const Real h = d_mod(work.hour_offset[k] + work.ramc, Real(360));
    const Real epsilon = epsilon_of(work);
    Real lambda = 0;
    // The cotangent of 90 degrees is zero, which reduces the general formula to tan h / cos
    // epsilon. Callers assign exactly 90, so the equality test is dependable.
    if (work.pole[k] == Real(90)) {
        lambda = d_atan(d_tan(h) / d_cos(epsilon));
    } else {
        lambda = d_atan(d_sin(h) / (d_cos(h) * d_cos(epsilon) + d_cot(work.pole[k]) * d_sin(epsilon)));
    }
    // The arctangent covers only -90 to 90, so these two steps put lambda in the same half circle
    // as h. With pole 90 and obliquity 23.44, h = 120 gives -62.1 and then 117.9, while h = 200
    // gives 21.6 and then 201.6.
    if (lambda < Real(0)) lambda = lambda + Real(180);
    if (h >= Real(180)) lambda = lambda + Real(180);
    work.cusps[k] = lambda;
}

template <typename Work>
RealOf<Work> ra_longitude(const Work& work, RealOf<Work> right_ascension) {
    using Real = RealOf<Work>;
    const Real alpha = d_mod(right_ascension, Real(360));
    Real lambda = d_atan(d_tan(alpha) / d_cos(epsilon_of(work)));
    if (lambda < Real(0)) lambda = lambda + Real(180);
    if (alpha >= Real(180)) lambda = lambda + Real(180);
    return lambda;
}

// Turns the oblique ascension into right ascension, keeping it in the half circle of x, then into
// longitude. With pole 0 the tangent term vanishes and alpha equals x.
template <typename Work>
RealOf<Work> oblique_ascension_cusp(const Work& work, RealOf<Work> oblique_ascension, RealOf<Work> pole) {
    using Real = RealOf<Work>;
    const Real x = d_mod(oblique_ascension, Real(360));
    Real alpha = d_atan(d_sin(x) / (d_cos(x) - d_tan(pole) * d_tan(epsilon_of(work))));
    if (alpha < Real(0)) alpha = alpha + Real(180);
    if (x >= Real(180)) alpha = alpha + Real(180);
    return ra_longitude(work, alpha);
}

// The secant iteration for the diurnal semi-arc. The chart's own values stop where successive
// function values differ by less than 0.001; a precise chart goes on until the root settles in
// double.
template <typename Work>
bool semi_arc_cusp(const Work& work, int k, RealOf<Work>& cusp) {
    using Real = RealOf<Work>;
    constexpr bool single = std::is_same_v<Real, float>;
    const Real fraction = static_cast<Real>(k - 10) / Real(3);
    // The root x is the semi-arc of the ecliptic point whose right ascension is ramc + fraction *
    // x. The fraction is 1/3 for cusp 11, 2/3 for cusp 12, and -1/3 and -2/3 for cusps 9 and 8.
    auto f = [&](Real x) { return d_cos(x) - d_sin(fraction * x + work.ramc) * work.placidus_k; };
    // With placidus_k = 0 the first values are 1 and -1, so the first secant step lands on 180 -
    // 90 = 90, the semi-arc at the equator.
    Real x0 = Real(0), f0 = f(Real(0));
    Real x1 = Real(180), f1 = f(Real(180));
    // Two first values closer than the stopping test leave no root: the chart falls back.
    if (!(std::fabs(f1 - f0) >= Real(0.001))) return false;
    Real x2 = 0;
    auto going_on = [&] {
        if constexpr (single) return std::fabs(f1 - f0) >= 0.001f;
        else return f1 != 0.0 && f1 != f0 && std::fabs(x1 - x0) > 1e-12;
    };
    for (int step = 1; going_on(); ++step) {
        // Near the poles there may be no root to settle on; the step limit and the finite checks
        // turn that into a false return.
        if (step > (single ? 50 : 100)) return false;
        x2 = x1 - (x1 - x0) / (f1 - f0) * f1;
        const Real f2 = f(x2);
        if (!std::isfinite(x2) || !std::isfinite(f2)) return false;
        x0 = x1;
        f0 = f1;
        x1 = x2;
        f1 = f2;
    }
    // In double the loop can end before its first step, when f(180) is already zero; x2 would then
    // still be 0.
    if constexpr (!single) x2 = x1;
    cusp = ra_longitude(work, fraction * x2 + work.ramc);
    return std::isfinite(cusp);
}

// The routine of one system for cusp k; false when it cannot serve the chart.
template <typename Work>
bool system_cusp(Work& work, int system, int k) {
    using Real = RealOf<Work>;
    // Counts houses from the tenth: -3 for cusp 7, 2 for cusp 12.
    const int n = k - 10;
    const Real phi = work.latitude;
    const Real thirty_n = Real(30) * static_cast<Real>(n);
    // angles_of has already stored the Descendant in cusp 7 and the Midheaven in cusp 10.
    const bool meridian_pair = k == 7 || k == 10;
    switch (system) {
        case house_koch: {
            if (meridian_pair) return true;
            Real a = static_cast<Real>(n) * work.semi_arc / Real(3) + work.ramc_minus_ad;
            // Below the Midheaven index the routine finds the opposite cusp and turns it by 180.
            // For k = 8 the sum is -2/3 + 2 = 4/3 of the semi-arc, which belongs to cusp 2.
            if (k < 10) a = a + Real(2) * work.semi_arc;
            Real lambda = oblique_ascension_cusp(work, a, phi);
            if (k < 10) lambda = d_mod(lambda + Real(180), Real(360));
            work.cusps[k] = lambda;
            return true;
        }
        case house_placidus:
            if (meridian_pair) return true;
            return semi_arc_cusp(work, k, work.cusps[k]);
        case house_regiomontanus:
            if (meridian_pair) return true;
            work.hour_offset[k] = thirty_n;
            // At the equator the pole formula divides by zero; its limit, 90, gives the
            // Meridian cusps.
            work.pole[k] = latitude_is_zero(phi) ? Real(90) : d_atan(-d_cot(phi) / d_sin(thirty_n));
            circle_cusp(work, k);
            return true;
        case house_campanus:
            if (meridian_pair) return true;
            // With cusps 7 and 10 left out, thirty_n stays within -60 to 60, so the tangent is
            // finite and the arctangent needs no half-circle correction.
            work.hour_offset[k] = d_atan(d_cos(phi) * d_tan(thirty_n));
            work.pole[k] = d_acos(-d_sin(phi) * d_sin(thirty_n));
            circle_cusp(work, k);
            return true;
        case house_meridian:
            // Cusp 7 is computed afresh here, so cusp 1 becomes the East Point, not the Ascendant.
            if (k == 10) return true;
            work.hour_offset[k] = thirty_n;
            work.pole[k] = Real(90);
            circle_cusp(work, k);
            return true;
        case house_topocentric: {
            if (meridian_pair) return true;
            // The single constant of the chart's own values; a third in double.
            const Real third = std::is_same_v<Real, float> ? Real(0.33333334f) : Real(1.0 / 3.0);
            const Real pole = d_atan(static_cast<Real>(n) * d_tan(phi) * third);
            work.cusps[k] = oblique_ascension_cusp(work, thirty_n + work.ramc, pole);
            return true;
        }
        case house_equal:
            // Cusp 10 is overwritten with the Ascendant less 90, so it generally differs from the
            // Midheaven.
            if (k == 7) return true;
            work.cusps[k] = d_mod(thirty_n + work.cusps[1] - Real(90), Real(360));
            return true;
        case house_porphyry: {
            if (meridian_pair) return true;
            // Each quadrant is cut in three. Midheaven 100 and Ascendant 205 give a quadrant of
            // 105 and cusp 11 at 135; the Descendant at 25 gives 75 and cusp 8 at 50.
            const Real midheaven = work.cusps[10];
            const Real quadrant = k > 10 ? d_mod(work.cusps[1] - midheaven, Real(360))
                                         : d_mod(midheaven - work.cusps[7], Real(360));
            work.cusps[k] = d_mod(static_cast<Real>(n) * quadrant / Real(3) + midheaven, Real(360));
            return true;
        }
        default:
            return false;
    }
}

template <typename Work>
bool run_system(Work& work, int system) {
    using Real = RealOf<Work>;
    if (system == house_koch && !koch_defined(work)) return false;
    for (int k = 7; k <= house_count; ++k) {
        if (!system_cusp(work, system, k)) return false;
        work.cusps[k - 6] = d_mod(work.cusps[k] + Real(180), Real(360));
    }
    // circle_cusp and the oblique ascension path report no failure themselves, so an undefined
    // value is caught here.
    for (int k = 1; k <= house_count; ++k) {
        if (!std::isfinite(work.cusps[k])) return false;
    }
    return true;
}

// Ascendant, Midheaven, Vertex and East Point, and cusps 1, 4, 7, 10.
template <typename Work>
std::array<RealOf<Work>, 4> angles_of(Work& work) {
    using Real = RealOf<Work>;
    const Real phi = work.latitude;
    // Offset -90 with pole 90 - phi gives the Descendant; the Ascendant is its opposite.
    work.hour_offset[7] = Real(-90);
    work.pole[7] = Real(90) - phi;
    circle_cusp(work, 7);
    const Real ascendant = d_mod(work.cusps[7] + Real(180), Real(360));
    work.cusps[1] = ascendant;

    work.hour_offset[10] = Real(0);
    work.pole[10] = Real(90);
    circle_cusp(work, 10);
    work.cusps[4] = d_mod(work.cusps[10] + Real(180), Real(360));

    work.hour_offset[0] = Real(-90);
    work.pole[0] = Real(180) - phi;
    circle_cusp(work, 0);
    // Copied out before the East Point reuses slot 0.
    const Real vertex = work.cusps[0];

    work.hour_offset[0] = Real(90);
    work.pole[0] = Real(90);
    circle_cusp(work, 0);
    const Real east_point = work.cusps[0];
    return {ascendant, work.cusps[10], vertex, east_point};
}

template <typename Work>
HouseOutcome cusps_of(Work& work, int system) {
    // A failed system may have overwritten some cusps, even with values that are not finite.
    // Porphyry reads cusps 1, 7 and 10, so the angles are put back before it runs.
    const auto angles = work.cusps;
    if (run_system(work, system)) return {system, false};
    work.cusps = angles;
    run_system(work, house_porphyry);
    return {house_porphyry, system != house_porphyry};
}

}  // namespace

HouseWork house_work(float ramc, const Obliquity& obliquity, float latitude) {
    HouseWork work;
    work.ramc = ramc;
    work.latitude = latitude;
    work.obliquity = obliquity;
    set_auxiliaries(work);
    return work;
}

void cusp_from_circle(HouseWork& work, int k) { circle_cusp(work, k); }

float cusp_from_oblique_ascension(const HouseWork& work, float oblique_ascension, float pole) {
    return oblique_ascension_cusp(work, oblique_ascension, pole);
}

float longitude_from_ra(const HouseWork& work, float right_ascension) {
    return ra_longitude(work, right_ascension);
}

bool placidus_semi_arc(const HouseWork& work, int k, float& cusp) { return semi_arc_cusp(work, k, cusp); }

// The Sun and Moon must already be in positions, and this must run before house_cusps. Pars
// Fortuna for Ascendant 100, Sun 30 and Moon 300 is 370, reduced to 10.
void chart_angles(HouseWork& work, PositionList& positions) {
    const std::array<float, 4> angles = angles_of(work);
    const float ascendant = angles[0];
    positions[slot_ascendant] = ascendant;
    positions[slot_midheaven] = angles[1];
    positions[slot_vertex] = angles[2];
    positions[slot_east_point] = angles[3];
    positions[slot_pars_fortuna] =
        real_mod(ascendant - positions[slot_sun] + positions[slot_moon], 360.0f);
}

HouseOutcome house_cusps(HouseWork& work, int system) { return cusps_of(work, system); }

PreciseHouses precise_houses(double ramc, double obliquity, double latitude, int system) {
    PreciseHouseWork work;
    work.ramc = ramc;
    work.latitude = latitude;
    work.epsilon = obliquity;
    set_auxiliaries(work);
    // The angles are kept apart from work.cusps, so a system that moves cusp 1 or 10 leaves the
    // reported Ascendant and Midheaven unchanged.
    const std::array<double, 4> angles = angles_of(work);
    PreciseHouses houses;
    houses.ascendant = angles[0];
    houses.midheaven = angles[1];
    houses.vertex = angles[2];
    houses.east_point = angles[3];
    houses.outcome = cusps_of(work, system);
    for (int k = 1; k <= 12; ++k) houses.cusps[k] = work.cusps[static_cast<std::size_t>(k)];
    return houses;
}
