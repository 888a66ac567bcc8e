/*
 * Reads backward motion from a negative daily motion; zero counts as forward.
 */
#include "pictures/wheel_chart.h"

namespace pictures {

bool retrograde(const ChartRecord& chart, int point) {
    return point >= 1 && point <= 11 && chart.daily_motion[point] < 0;
}

}  // namespace pictures
