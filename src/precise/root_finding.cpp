/*
 * Closes in on a sign change in at most 100 calls of f, stopping once the bracket between b and c
 * is no wider than the tolerance.
 */
#include "precise/root_finding.h"

#include <algorithm>
#include <cmath>

namespace precise {

double bracketed_root(const std::function<double(double)>& f, double a, double b, double fa,
                      double fb, double tolerance) {
    if (fa == 0.0) return a;
    if (fb == 0.0) return b;
    if ((fa < 0.0) == (fb < 0.0)) return std::fabs(fa) <= std::fabs(fb) ? a : b;
    // Brent: b is the best estimate, a the previous one, c the other end of the bracket.
    double c = a, fc = fa, d = b - a, e = d;
    for (int step = 0; step < 100; ++step) {
        // The last step crossed the root, so the previous point becomes the far end of the
        // bracket.
        if ((fb < 0.0) == (fc < 0.0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b; b = c; c = a;
            fa = fb; fb = fc; fc = fa;
        }
        const double half_tolerance = 0.5 * tolerance;
        const double m = 0.5 * (c - b);
        if (std::fabs(m) <= half_tolerance || fb == 0.0) return b;
        if (std::fabs(e) >= half_tolerance && std::fabs(fa) > std::fabs(fb)) {
            double p, q;
            const double s = fb / fa;
            if (a == c) {
                p = 2.0 * m * s;
                q = 1.0 - s;
            } else {
                const double qa = fa / fc, r = fb / fc;
                p = s * (2.0 * m * qa * (qa - r) - (b - a) * (r - 1.0));
                q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0.0) q = -q; else p = -p;
            // Accepted only within three quarters of the way to c and under half the step before
            // last. With f(0) = -1 and f(4) = 3, b is 0, p and q are both 4/3, and d is 1.
            if (2.0 * p < std::min(3.0 * m * q - std::fabs(half_tolerance * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = m;
                e = m;
            }
        } else {
            d = m;
            e = m;
        }
        a = b;
        fa = fb;
        // Moves at least half the tolerance, or b could creep up on the root while c stays far
        // away.
        b += std::fabs(d) > half_tolerance ? d : (m > 0.0 ? half_tolerance : -half_tolerance);
        fb = f(b);
    }
    return b;
}

}  // namespace precise
