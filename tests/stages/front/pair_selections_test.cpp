// The transit-natal and transit-transit selections, their dialogs and the selection check.
#include <gtest/gtest.h>

#include "stages/front/pair_selections.h"
#include "tests/stages/front/front_script.h"

namespace {

// The separator goes before every copy but the first, so 13 copies of "-1" with "," give 13 values
// and 12 commas, with none trailing. Without a separator the copies simply run together, as the "
// . " cells need.
std::string repeated(const std::string& text, int times, const std::string& between = "") {
    std::string out;
    for (int i = 0; i < times; ++i) out += (i ? between : "") + text;
    return out;
}

// Comparing a dialog's result with this table shows only that the dialog agrees with
// set_default_transit_natal. The values themselves are pinned by the printed rows in
// DefaultTablesAsShown.
TransitNatalTable default_natal() {
    TransitNatalTable t;
    set_default_transit_natal(t);
    return t;
}

TransitTransitTable default_transit() {
    TransitTransitTable t;
    set_default_transit_transit(t);
    return t;
}

}  // namespace

TEST(SelectionCheck, DefaultTablesAsShown) {
    // One Y accepts the transit-natal table, the other the transit-transit table.
    ScriptedConsole s(script_of({"y", "y"}));
    TransitNatalTable natal = default_natal();
    TransitTransitTable transit = default_transit();
    selection_check(s.console, natal, transit);
    const std::string out = s.output();
    // Heading, column line and first two rows are matched as one string, so their order and
    // adjacency are checked too. The blank in " 0" makes it as wide as "-1", which keeps the
    // columns aligned.
    EXPECT_EQ(count_of(out, "Delineate transit-natal pairs shown (transit down/natal across/-1=yes/0=no)\n"
                            "    SU MO ME VE MA JU SA UR NE PL NO AS MC \n"
                            "SU: " + repeated("-1", 13, ",") + "\n"
                            "MO: " + repeated(" 0", 13, ",") + "\n"),
              1);
    // Both tables use these row labels. Thirteen values of -1 can only be a transit-natal row,
    // since a transit-transit row has ten cells.
    for (const char* body : {"ME", "VE", "MA", "JU", "SA", "UR", "NE", "PL", "NO"})
        EXPECT_EQ(count_of(out, std::string(body) + ": " + repeated("-1", 13, ",") + "\n"), 1) << body;
    // Only pairs with an earlier body hold a flag; the remaining cells of the ten columns print as
    // " . ". Mercury thus has two flags (Sun -1, Moon 0) and eight dots, Venus three and seven.
    EXPECT_EQ(count_of(out, "Delineate transit-transit pairs shown (-1=yes, 0=no)\n"
                            "    SU MO ME VE MA JU SA UR NE PL \n"
                            "MO:  0," + repeated(" . ", 9) + "\n"
                            "ME: -1, 0," + repeated(" . ", 8) + "\n"
                            "VE: -1, 0,-1," + repeated(" . ", 7) + "\n"),
              1);
    // The Node comes after all ten column bodies, so its row has ten flags and no dots. Matching
    // on into the prompt also proves that this row ends the table.
    EXPECT_EQ(count_of(out, "NO: " + repeated(" 0", 10, ",") + "\n\nAre these choices correct? (Y/N) "), 1);
    // Two flags and seven more make the nine for Sun to Neptune; the tenth cell is Pluto with
    // itself, a dot.
    EXPECT_EQ(count_of(out, "PL: -1, 0" + repeated(",-1", 7) + ", . \n"), 1);
}

TEST(SelectionCheck, NoRunsTheDialogAgain) {
    // N at the transit-natal check: the dialog, ALL contacts, then Y.
    ScriptedConsole s(script_of({"n", "n", "y", "y", "y"}));
    TransitNatalTable natal = default_natal();
    TransitTransitTable transit = default_transit();
    selection_check(s.console, natal, transit);
    // Bodies and points are numbered from 1, so row 0 and column 0 are left out. The Moon row, 0
    // by default, must have changed to yes here.
    for (int body = 1; body <= 11; ++body)
        for (int point = 1; point <= 13; ++point) EXPECT_EQ(natal[body][point], yes);
    // The table is shown once before the N and once more after the dialog, so a new selection has
    // to be confirmed as well.
    EXPECT_EQ(count_of(s.output(), "Delineate transit-natal pairs shown"), 2);
    // Redoing the transit-natal selection must leave the other table alone.
    EXPECT_EQ(transit, default_transit());
}

TEST(TransitNatalDialog, EmptyOrYesKeepsTheDefaultAndAllGivesEveryContact) {
    for (const char* answer : {"", "y", "Yes"}) {
        ScriptedConsole s(script_of({answer}));
        // The table starts as zeros, so the default values can only have come from the dialog.
        TransitNatalTable natal{};
        transit_natal_selection_dialog(s.console, natal);
        EXPECT_EQ(natal, default_natal());
        EXPECT_EQ(count_of(s.output(), "\nThe default transit-natal selection is:\n"
                                       "    * Transiting Moon-natal anything ......... don't mention\n"
                                       "    * All other transit-natal contacts ....... mention\n"
                                       "Do you want the selection shown? (Y/N) "), 1);
    }
    // An empty answer means yes at the first question but not at the ALL question, which is asked
    // again; hence the count of 2 below.
    ScriptedConsole s(script_of({"n", "", "y"}));
    TransitNatalTable natal{};
    transit_natal_selection_dialog(s.console, natal);
    for (int body = 1; body <= 11; ++body)
        for (int point = 1; point <= 13; ++point) EXPECT_EQ(natal[body][point], yes);
    EXPECT_EQ(count_of(s.output(), "\nDo you want ALL contacts delineated, including Moon-XX? (Y/N) "), 2);
}

TEST(TransitNatalDialog, BodyByBody) {
    // Sun: not all, any, point by point with a stray answer that starts the row again.
    std::vector<std::string> lines = {"n", "n", "n", "y", "y", "n", "?"};
    // The "?" came at the third point, after Y for the Sun and N for the Moon. The row restarts at
    // point 1, so a full set of 13 answers must follow: Y for odd points, N for even ones.
    for (int point = 1; point <= 13; ++point) lines.push_back(point % 2 ? "y" : "n");
    lines.push_back("y");                                  // Moon: all
    // The first N refuses ALL and the second refuses ANY, so no point is asked and the next answer
    // already belongs to Venus.
    lines.insert(lines.end(), {"n", "n"});                 // Mercury: none
    for (int body = 4; body <= 11; ++body) lines.push_back("y");
    ScriptedConsole s(script_of(lines));
    TransitNatalTable natal{};
    transit_natal_selection_dialog(s.console, natal);
    // The script has no spare answers, so a question too many or too few would shift the later
    // rows. The checks therefore run from the Sun to the Node.
    for (int point = 1; point <= 13; ++point) {
        EXPECT_EQ(natal[1][point], point % 2 ? yes : no) << point;
        EXPECT_EQ(natal[2][point], yes);
        EXPECT_EQ(natal[3][point], no);
        EXPECT_EQ(natal[11][point], yes);
    }
    const std::string out = s.output();
    // The two prompts adjoin because the captured output holds what the program prints, not the
    // typed answers or their line ends.
    EXPECT_EQ(count_of(out, "Delineate ALL transiting Sun-natal XX? (Y/N) Delineate ANY? (Y/N) "), 1);
    // Asked in the broken-off pass and again in the restarted one. The Midheaven, point 13, is
    // reached only in the second.
    EXPECT_EQ(count_of(out, "    Delineate transiting Sun-natal Sun? (Y/N) "), 2);
    EXPECT_EQ(count_of(out, "    Delineate transiting Sun-natal Midheaven? (Y/N) "), 1);
    EXPECT_EQ(count_of(out, "Delineate ALL transiting N. Node-natal XX? (Y/N) "), 1);
}

TEST(TransitTransitDialog, DefaultAllAndPairByPair) {
    {
        ScriptedConsole s(script_of({""}));
        TransitTransitTable transit{};
        transit_transit_selection_dialog(s.console, transit);
        EXPECT_EQ(transit, default_transit());
        EXPECT_NE(s.output().find("    * Transiting Node-transiting anything .... don't mention\n"
                                  "    * All others ............................. mention\n"),
                  std::string::npos);
    }
    {
        ScriptedConsole s(script_of({"n", "y"}));
        TransitTransitTable transit{};
        transit_transit_selection_dialog(s.console, transit);
        // A pair is stored once, with the higher body number as the row, so only cells with b < a
        // are checked.
        for (int a = 2; a <= 11; ++a)
            for (int b = 1; b < a; ++b) EXPECT_EQ(transit[a][b], yes);
    }
    // Moon: pair by pair, Sun-Moon asked as "Moon-transiting Sun", then Mercury...N. Node with
    // the Moon second; Mercury: all, which gives Mercury-Moon yes (the later answer stands).
    std::vector<std::string> lines = {"n", "n", "n", "y", "y"};
    // After N to the default, N to ALL, N to all of the Moon, Y to any and Y to the Sun, these
    // nine answers take Mercury to the Node. Only the last is a stray.
    for (int other = 3; other <= 11; ++other) lines.push_back(other == 11 ? "x" : "n");
    lines.push_back("y");                      // the stray answer asks the Node pair again
    lines.push_back("y");                      // Mercury: all
    // N to ALL and N to ANY for each of Venus to the Node.
    for (int body = 4; body <= 11; ++body) lines.insert(lines.end(), {"n", "n"});
    ScriptedConsole s(script_of(lines));
    TransitTransitTable transit{};
    transit_transit_selection_dialog(s.console, transit);
    EXPECT_EQ(transit[2][1], yes);  // Moon-Sun, answered Y
    EXPECT_EQ(transit[3][2], yes);  // Mercury-Moon answered N for the Moon, then Mercury: all
    EXPECT_EQ(transit[3][1], yes);
    // Refusing a whole body writes no over flags set earlier; it does not just skip them.
    EXPECT_EQ(transit[11][2], no);  // Node-Moon answered Y for the Moon, then N. Node: none
    EXPECT_EQ(transit[5][4], no);
    const std::string out = s.output();
    EXPECT_EQ(count_of(out, "    Delineate transiting Moon-transiting Sun? (Y/N) "), 1);
    // Asked once although a stray answer followed later in the Moon's turn: here only the pair in
    // question is repeated, whereas the transit-natal dialog restarts the row.
    EXPECT_EQ(count_of(out, "    Delineate transiting Mercury-transiting Moon? (Y/N) "), 1);
    EXPECT_EQ(count_of(out, "    Delineate transiting N. Node-transiting Moon? (Y/N) "), 2);
    EXPECT_EQ(count_of(out, "Delineate ALL transiting Moon-transiting XX? (Y/N) "), 1);
}
