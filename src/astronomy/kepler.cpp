// Mercury, Venus and Mars from mean elements, and the Kepler solution they share with the Sun.
#include <cmath>

#include "astronomy/series.h"
#include "common/angles.h"

namespace {

float sin_rad(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float cos_rad(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
float tan_rad(float x) { return static_cast<float>(std::tan(static_cast<double>(x))); }
float atan_rad(float x) { return static_cast<float>(std::atan(static_cast<double>(x))); }

struct ElementPolynomials {
    double l0, l1, l2;  // mean longitude
    double m0, m1, m2;  // mean anomaly
    double n0, n1, n2;  // ascending node
    double i0, i1, i2;  // inclination
    double e0, e1, e2;  // eccentricity
    float a;            // semi-major axis, AU
};

// Source: the mean elements of Newcomb (Mercury, Venus) and Ross (Mars) for the mean equinox of
// date, Explanatory Supplement to the Astronomical Ephemeris (1961).
// Heliocentric indices 2 Mercury, 3 Venus, 4 Mars.
const ElementPolynomials inner_elements[3] = {
    {178.179078, 149474.07077603, 0.00030150107, 102.279381, 149472.5152749, 6.6703774e-06,
     47.1459444, 1.18520833333, 0.000173889, 7.002880556, 0.0018608333, -1.83333e-05,
     0.20561421, 2.04e-05, 3e-08, 0.387099f},
    {342.767053, 58519.21189899, 0.00030966563, 212.603219, 58517.80387485, 0.0012860488,
     75.77964722, 0.89985, 0.00041, 3.39360556, 0.00100583, -9.722e-07,
     0.00682069, -4.77e-05, 9.1e-08, 0.723332f},
    {293.747628, 19141.699257795, 0.0003106662, 319.529425, 19139.85847815, 0.00018083394,
     48.78644167, 0.770991666, -1.38889e-06, 1.85033333, -0.000675, 1.261e-05,
     0.0933129, 9.2064e-05, -7.7e-08, 1.5236915f},
};

}  // namespace

void planet_from_elements(const OrbitalElements& elements, int k, BodyPositions& out) {
    const double mean_longitude = real_mod_d(elements.mean_longitude, 360.0);
    const float m_r = static_cast<float>(static_cast<double>(rad_per_deg_s) * elements.mean_anomaly);
    const double l_r = rad_per_deg_d * mean_longitude;
    const float i_r = elements.inclination * rad_per_deg_s;
    const float node_r = elements.node * rad_per_deg_s;
    const float e = elements.eccentricity;

    // Exactly ten steps, no convergence test: results must not depend on one. A step that
    // leaves E unchanged has reached a fixed point, so the remaining steps would repeat it
    // bit for bit and are skipped.
    float anomaly = m_r;
    for (int step = 1; step <= 10; ++step) {
        const float next = e * sin_rad(anomaly) + m_r;
        if (next == anomaly) break;
        anomaly = next;
    }

    const float root = static_cast<float>(std::sqrt(static_cast<double>((1.0f + e) / (1.0f - e))));
    const float true_anomaly = 2.0f * atan_rad(root * tan_rad(anomaly / 2.0f));
    double lambda_r = static_cast<double>(true_anomaly - m_r) + l_r;
    lambda_r = real_mod_d(lambda_r, 2.0 * pi_d);
    if (k == 1) out.kepler_sun_longitude = lambda_r * deg_per_rad_d;

    const float u = static_cast<float>(lambda_r - static_cast<double>(node_r));
    const float sin_u = sin_rad(u);
    float reduced = atan_rad(tan_rad(u) * cos_rad(i_r));
    if (reduced < 0.0f) reduced = reduced + pi_s;
    if (sin_u < 0.0f) reduced = reduced + pi_s;

    HeliocentricPosition& body = out.heliocentric[k];
    body.longitude = real_mod(reduced + node_r, 2.0f * pi_s) * deg_per_rad_s;
    body.latitude = asin_deg(sin_u * sin_rad(i_r));
    body.radius = elements.semi_major_axis - cos_rad(anomaly) * elements.semi_major_axis * e;
}

void inner_planet(int k, const Instant& instant, BodyPositions& out) {
    const ElementPolynomials& p = inner_elements[k - 2];
    const double t = instant.t;
    const double t2 = instant.t_squared;
    OrbitalElements elements;
    elements.mean_longitude = p.l0 + p.l1 * t + p.l2 * t2;
    elements.mean_anomaly = real_mod_d(p.m0 + p.m1 * t + p.m2 * t2, 360.0);
    out.mean_anomalies[k] = elements.mean_anomaly;
    elements.node = static_cast<float>(p.n0 + p.n1 * t + p.n2 * t2);
    elements.inclination = static_cast<float>(p.i0 + p.i1 * t + p.i2 * t2);
    elements.eccentricity = static_cast<float>(p.e0 + p.e1 * t + p.e2 * t2);
    elements.semi_major_axis = p.a;
    planet_from_elements(elements, k, out);
}
