// Linked first into every fuzz program. clang 14 runs the dynamic initialisers of the angle
// constants of common/angles.h in the order a translation unit first uses them, not in the order
// they are defined, so a unit that uses rad_per_deg_s alone gets it initialised from a
// rad_per_deg_d that is still 0. Using them here in the order of their definitions, in the
// first object of the link, makes the linker keep this unit's initialisers, in that order.
#include "common/angles.h"

namespace fuzz {

extern const double angle_constants_in_order;
const double angle_constants_in_order =
    pi_d + pi_s + deg_per_rad_d + deg_per_rad_s + rad_per_deg_d + rad_per_deg_s;

}  // namespace fuzz
