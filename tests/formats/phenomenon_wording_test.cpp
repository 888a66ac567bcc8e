// The words of a phenomenon as the report's lines and the event files' summaries share them.
#include <gtest/gtest.h>

#include "common/chart_points.h"
#include "formats/event_journal.h"
#include "formats/phenomenon_wording.h"

// The given texts bring their own blanks and are not trimmed: the five blanks after Square stay in
// the line, and an absent position leaves no gap. The second number is a chart point, except for a
// house ingress, where 5 is the Fifth House and not Mars.
TEST(PhenomenonWording, TransitLinesWithAndWithoutPositions) {
    const struct {
        const char* what;
        TransitWords words;
        const char* text;
    } cases[] = {
        {"printed contact", {transit_natal_kind, 1, 8, " 14Pi38", " Square     ", {}},
         "Trans. Sun 14Pi38 Square     Natal Uranus"},
        {"summed-up contact", {transit_natal_kind, 1, 8, {}, " square ", {}}, "Trans. Sun square Natal Uranus"},
        {"printed pair", {transit_transit_kind, 1, 5, " 19Ar24", " square ", " 19Cn24 R"},
         "Trans. Sun 19Ar24 square Trans. Mars 19Cn24 R"},
        {"house ingress", {house_ingress_kind, 2, 5, " 0Le01", {}, {}}, "Trans. Moon 0Le01 enters Fifth House"},
    };
    for (const auto& c : cases) EXPECT_EQ(transit_wording(c.words), c.text) << c.what;
}

// A station has state 1 for retrograde and 2 for direct. Lunations count from 0, so 3 is the last
// quarter.
TEST(PhenomenonWording, SkyEventNamesByState) {
    EXPECT_EQ(station_wording(3, " 27Ar13", 1), "Trans. Mercury 27Ar13 stations retrograde");
    EXPECT_EQ(station_wording(3, "", 2), "Trans. Mercury stations direct");
    EXPECT_EQ(lunation_name(0), "New Moon");
    EXPECT_EQ(lunation_name(3), "Last Quarter Moon");
    EXPECT_EQ(eclipse_name(1), "Total Solar Eclipse");
    EXPECT_EQ(eclipse_name(7), "Penumbral Lunar Eclipse");
}

TEST(ZodiacSigns, AbbreviationsAndNamesAgree) {
    for (int sign = 1; sign <= sign_count; ++sign)
        EXPECT_EQ(zodiac_sign_abbreviation(sign)[0], zodiac_sign_name(sign)[0]) << sign;
    EXPECT_EQ(zodiac_sign_abbreviation(4), "Cn");
    EXPECT_EQ(zodiac_sign_abbreviation(9), "Sg");
    // Signs count from 1, so 0 is outside the range and gives an empty text.
    EXPECT_EQ(zodiac_sign_abbreviation(0), "");
}

// The sign is number 12, Pisces, throughout. State 2 turns enters into re-enters, and printed
// decides whether retrograde is named; the node keeps plain enters, as backward is its ordinary
// motion.
TEST(PhenomenonWording, SignIngressesForwardBackAndTheNode) {
    const struct {
        int body, state;
        bool printed;
        const char* text;
    } cases[] = {
        {5, 1, true, "Trans. Mars enters Pisces"},
        {3, 2, true, "Trans. Mercury retrograde re-enters Pisces"},
        {3, 2, false, "Trans. Mercury re-enters Pisces"},
        {transiting_body_count, 2, true, "Trans. N. Node enters Pisces"},
    };
    for (const auto& c : cases) EXPECT_EQ(sign_ingress_wording(c.body, c.state, 12, c.printed), c.text);
}
