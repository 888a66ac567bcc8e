/*
 * Computes where things go on the wheel without drawing anything. Longitudes are reduced to one
 * turn, and at_longitude converts them to canvas points by way of screen_angle. spread_longitudes
 * cuts the circle open, lets spread_line merge and re-centre crowded neighbours on a straight
 * line, then folds the result back. natal_aspects compares separations with the aspect table and
 * keeps at most one aspect for each pair.
 */
#include "pictures/wheel_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/chart_points.h"

namespace pictures {

namespace {

constexpr double pi = 3.14159265358979323846;

// fmod keeps the sign of its argument, so -30 stays -30 and needs the added turn to become 330.
double reduced(double degrees) {
    const double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360.0 : r;
}

// Clusters lie side by side and together cover the sequence, so merging two means adding their
// counts and dropping the right one.
struct Cluster {
    std::size_t first = 0;  // into the unrolled sequence
    std::size_t count = 0;
};

// Places the members of one cluster evenly about the mean of their true places.
void centre(const Cluster& c, const std::vector<double>& truth, std::vector<double>& shown, double gap) {
    // True places 10, 11 and 12 with a gap of 5 have the mean 11 and are shown at 6, 11 and 16.
    double sum = 0;
    for (std::size_t i = c.first; i < c.first + c.count; ++i) sum += truth[i];
    const double mean = sum / static_cast<double>(c.count);
    for (std::size_t k = 0; k < c.count; ++k)
        shown[c.first + k] = mean + (static_cast<double>(k) - static_cast<double>(c.count - 1) / 2.0) * gap;
}

// Merges neighbouring clusters of an increasing sequence until no two are closer than gap.
std::vector<double> spread_line(const std::vector<double>& truth, double gap) {
    std::vector<Cluster> clusters;
    for (std::size_t i = 0; i < truth.size(); ++i) clusters.push_back({i, 1});
    std::vector<double> shown = truth;
    // Each merge starts the scan again, because the widened cluster may now reach its left
    // neighbour. It ends because every merge leaves one cluster fewer.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t c = 0; c + 1 < clusters.size(); ++c) {
            const Cluster& a = clusters[c];
            const Cluster& b = clusters[c + 1];
            // Compares the last shown place of one cluster with the first of the next. The 1e-9
            // keeps rounding from merging clusters exactly one gap apart.
            if (shown[a.first + a.count - 1] + gap > shown[b.first] + 1e-9) {
                // b refers into the vector, so its count must be read before the erase moves the
                // later clusters down.
                clusters[c].count += b.count;
                clusters.erase(clusters.begin() + static_cast<long>(c) + 1);
                centre(clusters[c], truth, shown, gap);
                merged = true;
                break;
            }
        }
    }
    return shown;
}

}  // namespace

WheelGeometry wheel_geometry(bool bi_wheel) {
    // The frame follows from the radii. A single wheel has its centre at 330 + 16 + 40 = 386, its
    // panel at 782 and a size of 1082 by 772; a bi-wheel has its centre at 440 and a size of 1190
    // by 880.
    WheelGeometry g;
    g.zodiac_outer = 330;
    g.zodiac_inner = 292;
    g.glyph_radius = 268;
    g.aspect_radius = 150;
    g.transit_radius = bi_wheel ? g.zodiac_outer + 24 : 0;
    g.outer_radius = bi_wheel ? g.zodiac_outer + 54 : g.zodiac_outer;
    g.angle_label_radius = g.outer_radius + 16;
    const double margin = 40;
    g.cx = g.cy = g.angle_label_radius + margin;
    g.panel_x = g.cx * 2 + 10;
    g.width = g.panel_x + 300;
    g.height = g.cy * 2;
    return g;
}

double screen_angle(double longitude, double ascendant) { return reduced(180.0 + longitude - ascendant); }

Point at_longitude(const WheelGeometry& g, double longitude, double ascendant, double radius) {
    const double a = screen_angle(longitude, ascendant) * pi / 180.0;
    // The sine is subtracted because y grows downwards on the canvas while the angle counts
    // upwards.
    return {g.cx + radius * std::cos(a), g.cy - radius * std::sin(a)};
}

std::vector<double> spread_longitudes(const std::vector<double>& longitudes, double min_separation) {
    const std::size_t n = longitudes.size();
    std::vector<double> result(n);
    if (n == 0) return result;
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices, not values, so results can go back to the caller's order; equal longitudes
    // keep the order they came in.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return reduced(longitudes[a]) < reduced(longitudes[b]); });
    if (static_cast<double>(n) * min_separation >= 360.0) {
        // Evenly round the circle, in zodiacal order from the first.
        for (std::size_t k = 0; k < n; ++k)
            result[order[k]] = reduced(reduced(longitudes[order[0]]) + 360.0 * static_cast<double>(k) / static_cast<double>(n));
        return result;
    }
    // Cut the circle in its widest gap, then spread along the line; when the ends meet again
    // across the cut, the cut moves to the next widest gap.
    std::vector<std::pair<double, std::size_t>> gaps;
    for (std::size_t k = 0; k < n; ++k) {
        const double here = reduced(longitudes[order[k]]);
        // The last gap runs across 0 degrees to the first place one turn later; a single longitude
        // thus gets a gap of 360.
        const double next = k + 1 < n ? reduced(longitudes[order[k + 1]]) : reduced(longitudes[order[0]]) + 360.0;
        gaps.push_back({next - here, (k + 1) % n});
    }
    std::stable_sort(gaps.begin(), gaps.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<double> shown;
    std::size_t start = 0;
    for (const auto& gap : gaps) {
        start = gap.second;
        std::vector<double> truth;
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = (start + k) % n;
            double value = reduced(longitudes[order[i]]);
            // Keeps the sequence increasing past 0 degrees. For 5, 10 and 350 the widest gap
            // follows 10, so the line reads 350, 365, 370; with a separation of 8 it spreads to
            // 350, 363.5, 371.5, reduced to 350, 3.5, 11.5.
            if (!truth.empty() && value < truth.back()) value += 360.0;
            truth.push_back(value);
        }
        shown = spread_line(truth, min_separation);
        // Checks the distance left across the cut between the last and the first place, which
        // spread_line cannot see.
        if (shown.back() - shown.front() + min_separation <= 360.0 + 1e-9) break;
    }
    // start must be the one shown was built from, as it maps each place on the line back to its
    // input index.
    for (std::size_t k = 0; k < n; ++k) result[order[(start + k) % n]] = reduced(shown[k]);
    return result;
}

double separation(double a, double b) {
    // The longer way round is folded back: 350 and 10 give 340, so 20.
    const double d = reduced(a - b);
    return d > 180.0 ? 360.0 - d : d;
}

std::vector<NatalAspect> natal_aspects(const Table<float, 16>& longitudes, const AspectFile& table) {
    std::vector<NatalAspect> found;
    for (int a = 1; a <= natal_point_count; ++a) {
        for (int b = a + 1; b <= natal_point_count; ++b) {
            const double s = separation(static_cast<double>(longitudes[a]), static_cast<double>(longitudes[b]));
            // Aspect 0 means none found, as table entries count from 1.
            NatalAspect best{a, b, 0, 0};
            for (int j = 1; j <= table.count; ++j) {
                const AspectEntry& e = table.entries[j];
                if (e.orb < 0) continue;
                // Folds the angle to 0 to 180 like the separation, so an entry of 270 is compared
                // as 90.
                const double angle = separation(static_cast<double>(e.angle), 0.0);
                const double difference = std::fabs(s - angle);
                // With s at 123, an entry of 120 and orb 8 fits with a difference of 3; a later
                // entry replaces it only when strictly closer.
                if (difference <= static_cast<double>(e.orb) && (best.aspect == 0 || difference < best.difference)) {
                    best.aspect = j;
                    best.difference = difference;
                }
            }
            if (best.aspect != 0) found.push_back(best);
        }
    }
    return found;
}

}  // namespace pictures
