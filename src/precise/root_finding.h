#pragma once
// Roots of a smooth function of time on a bracket: Brent's method (inverse quadratic
// interpolation, secant and bisection), to a tolerance in the units of time.
#include <functional>

namespace precise {

// The root of f in [a, b] given f(a) and f(b) of opposite signs (or one of them zero). When the
// signs do not differ, the end with the smaller |f| is returned: the bracket came from samples
// rounded more coarsely than f, and the crossing lies at that end.
double bracketed_root(const std::function<double(double)>& f, double a, double b, double fa,
                      double fb, double tolerance);

}  // namespace precise
