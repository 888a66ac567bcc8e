/*
 * Checks the text and layout side of the report stage, from single strings up to printed pages.
 * The text tests call the formatters directly with a prepared state block and a window of
 * longitudes. The page tests queue encoded phenomena in the block, open a printer inside a
 * temporary work directory, print a day, close the printer and then read the output back as lines.
 * The line counter, page number and pending list in the block carry over from one print call to
 * the next, so the tests check them along with the text. The delineation tests cover which records
 * of a text file belong to a phenomenon and how many lines they take.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/calendar.h"
#include "stages/report/delineations.h"
#include "stages/report/page_layout.h"
#include "tests/stages/report/report_fixtures.h"
#include "tests/support/work_dir.h"

using namespace report;

namespace {

// Day 10 is the January 10 that the page tests expect as " 1/10/1985". The tests set
// page.date_text by hand to match, because print_day is called without date_of_current_day.
StageStateBlock layout_block() {
    JobSpec job;
    StageStateBlock b = ready_block(job);
    b.current_day = 10;
    return b;
}

// Every body stands still at the given longitudes over the whole window.
DayWindow standing_window(const BodyLongitudes& at) {
    DayWindow w;
    for (auto& slot : w.slot) slot = at;
    return w;
}

std::vector<std::string> printed() { return printed_lines(); }

// The pending list counts from 1: the count is raised first and then used as the index, so the
// first entry lands in element 1 and element 0 is not written.
void add_pending(StageStateBlock& b, const Phenomenon& p) {
    b.pending_phenomena_count = static_cast<int16_t>(b.pending_phenomena_count + 1);
    b.pending_phenomena[b.pending_phenomena_count] = encode_phenomenon(p);
}

}  // namespace

TEST(TimeText, TwelveHourClockWithTheZone) {
    // Minute 0 prints as 0:00 AM, while 1440, the end of the same day, prints as 12:00 AM. Noon is
    // 12:00 PM, and 780 / 60 = 13 becomes 1:00 PM. A one-digit hour is padded with a space, which
    // keeps the text 13 characters wide with this zone.
    const std::pair<int, const char*> cases[] = {
        {0, " 0:00 AM EST "},  {1, " 0:01 AM EST "},   {59, " 0:59 AM EST "},
        {5, " 0:05 AM EST "},  {65, " 1:05 AM EST "},  {720, "12:00 PM EST "},
        {725, "12:05 PM EST "}, {1439, "11:59 PM EST "}, {1440, "12:00 AM EST "},
        {780, " 1:00 PM EST "},
    };
    for (const auto& [minute, text] : cases) EXPECT_EQ(time_text(minute, "EST "), text) << minute;
}

// The shift moves only the printed date. The working date in the block stays unshifted and is not
// carried into the next year: day 366 of 1985 is kept as month 13, day 1, although it prints as
// 1/01/1986. In leap year 1984, day 61 is 31 + 29 + 1, March 1, so a shift of -1 prints February
// 29.
TEST(DateText, ReportedDayWithShiftAndTheYearEnds) {
    struct Case {
        int16_t year;
        int day;
        int shift;
        const char* text;
        CalendarDate working;
    };
    const Case cases[] = {
        {1985, 64, 0, " 3/05/1985", {3, 5, 1985}},
        {1985, 1, -1, "12/31/1984", {1, 1, 1985}},
        {1985, 366, 0, " 1/01/1986", {13, 1, 1985}},
        {1985, 366, -1, "12/31/1985", {13, 1, 1985}},
        {1985, 91, 0, " 4/01/1985", {4, 1, 1985}},
        {1984, 61, -1, " 2/29/1984", {3, 1, 1984}},
        {1985, 0, 0, "12/31/1984", {1, 0, 1985}},
    };
    for (const Case& c : cases) {
        StageStateBlock b;
        b.current_year = c.year;
        // The leap flag is set along with the year because the block holds the two separately; the
        // 1984 case depends on it.
        b.leap_year = leap_year_of(c.year);
        b.current_day = static_cast<int16_t>(c.day);
        ReportPage page;
        date_of_current_day(b, page, c.shift);
        EXPECT_EQ(page.date_text, c.text) << c.day;
        EXPECT_EQ(b.calendar_date, c.working) << c.day;
    }
}

TEST(PositionText, RoundedMinutesCarryIntoTheNextSign) {
    // Rounding to whole minutes comes before the split into signs: 29.995 is 29 degrees 59.7
    // minutes, which rounds up to 0 Taurus 00, while 29.99 gives 59.4 and stays 29Ar59. At 359.995
    // the carry wraps round to 0 Aries.
    const std::pair<float, const char*> cases[] = {
        {359.995f, " 0Ar00"}, {29.995f, " 0Ta00"}, {29.99f, " 29Ar59"},
        {5.1167f, " 5Ar07"},  {0.0f, " 0Ar00"},    {353.9833f, " 23Pi59"},
    };
    StageStateBlock b = layout_block();
    // With a zone of zero hours the entry minute can be used directly as the fraction of the day
    // in the expected positions.
    b.hours_from_greenwich = 0;
    for (const auto& [longitude, text] : cases) {
        BodyLongitudes at;
        at[1] = longitude;
        const Phenomenon entry{10, 600, 1, 0, 1, 1, 1};
        EXPECT_EQ(position_text(body_position(1, entry, standing_window(at), b)), text)
            << longitude;
    }
}

TEST(PositionText, InterpolatesAtTheEntryMinuteAndMarksRetrograde) {
    StageStateBlock b = layout_block();
    b.hours_from_greenwich = 0;
    // The third slot (index 2) is the current day and the next one the day after. Minute 720 is
    // half a day, so Mars stands at 105.5, which is 15Cn30, and the falling longitude adds the R.
    DayWindow w;
    // Mars slows from 16 to 15 degrees of Cancer: day 10 at 106, day 11 at 105.
    for (int k = 0; k < 6; ++k) w.slot[static_cast<std::size_t>(k)][5] = 108.0f - static_cast<float>(k);
    const Phenomenon entry{10, 720, 1, 0, 5, 1, 3};
    EXPECT_EQ(position_text(body_position(5, entry, w, b)), " 15Cn30 R");
}

TEST(PositionText, ExactTransitTransitShowsTheLowerBodysDegreeAndMinute) {
    StageStateBlock b = layout_block();
    b.hours_from_greenwich = 0;
    b.transit_transit_delineation = yes;
    BodyLongitudes at;
    at[2] = 10.0f + 20.0f / 60.0f;          // Moon 10Ar20
    at[7] = 130.0f + 21.0f / 60.0f;         // Saturn 10Le21
    const DayWindow w = standing_window(at);
    // In a transit to transit entry the higher body number comes first (7, Saturn) and the lower
    // second (2, Moon), yet the lower body is printed first.
    const Phenomenon exact{10, 600, 2, 0, 7, 2, 4};
    EXPECT_EQ(phenomenon_text(exact, w, b), "Trans. Moon 10Ar20 trine Trans. Saturn 10Le20");
    // State 1 is an entry into orb, not an exact contact, so Saturn keeps its own minute, 21,
    // instead of taking the Moon's 20.
    const Phenomenon entering{10, 600, 2, 1, 7, 2, 4};
    EXPECT_EQ(phenomenon_text(entering, w, b), "Trans. Moon 10Ar20 trine Trans. Saturn 10Le21");

    // Two separate rules are tested. A whole angle copies the lower body's minute; an angle that
    // rounds to a multiple of 30 copies its degree. So 119.6 takes the degree 10 but keeps minute
    // 21, and 72 does the reverse. The sign and the retrograde mark stay those of the higher body.
    struct Case {
        float angle;
        PositionText expected;
    };
    const PositionText lower{10, 1, 20, false};
    const PositionText higher{11, 5, 21, true};
    const Case cases[] = {
        {120.0f, {10, 5, 20, true}},   // whole and divisible by 30: degree and minute
        {72.0f, {11, 5, 20, true}},    // whole only: the minute
        {119.6f, {10, 5, 21, true}},   // rounds to 120: the degree
        {72.5f, {11, 5, 21, true}},    // neither
    };
    for (const Case& c : cases) {
        const PositionText m = matched_to_lower(higher, lower, c.angle);
        EXPECT_EQ(position_text(m), position_text(c.expected)) << c.angle;
    }
}

TEST(PhenomenonText, ThreeKinds) {
    StageStateBlock b = layout_block();
    b.hours_from_greenwich = 0;
    BodyLongitudes at;
    at[1] = 15.0f + 23.0f / 60.0f;
    at[4] = 132.0f + 34.0f / 60.0f;
    const DayWindow w = standing_window(at);
    // The sixth field means a natal body for kind 1 (2 is the Moon) and a house number for kind 3
    // (5 is the Fifth House). A house entry has no aspect, hence the 0 in the last field.
    EXPECT_EQ(phenomenon_text({10, 60, 1, 0, 1, 2, 3}, w, b), "Trans. Sun 15Ar23 square Natal Moon");
    EXPECT_EQ(phenomenon_text({10, 60, 3, 1, 4, 5, 0}, w, b),
              "Trans. Venus 12Le34 enters Fifth House");
}

TEST(PageLayout, HeaderFootAndTheNoPhenomenaBlock) {
    TempWorkDir dir;
    StageStateBlock b = layout_block();
    {
        ReportPage page;
        page.printer = open_printer();
        page.date_text = " 1/10/1985";
        page_header(page, b);
        print_day(page, b, DayWindow{}, 0);
        // One header line plus the five lines of an empty day: two blanks, the date, a blank and
        // the message.
        EXPECT_EQ(b.report_line_count, 6);
        page_end(page, b);
        close_printer(page.printer);
    }
    const std::vector<std::string> lines = printed();
    ASSERT_EQ(lines.size(), 61u);  // 60 lines, then the form feed on its own
    // The title and period take 54 characters, and the page field starts after 72, so "Page   1"
    // ends in column 80.
    EXPECT_EQ(lines[0], "Daily transits for John Smith,  1/10/1985 -  1/10/1985" +
                            std::string(72 - 54, ' ') + "Page   1");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], std::string(35, ' ') + " 1/10/1985");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], std::string(34, ' ') + "No phenomena");
    for (int n = 6; n < 59; ++n) EXPECT_EQ(lines[static_cast<std::size_t>(n)], "") << n;
    EXPECT_EQ(lines[59], "Skyledger,  1/10/1985" + std::string(49 - 21, ' ') +
                             "ORBWRIGHT transit report");
    EXPECT_EQ(lines[60], "\f");
    // page_end moves on to the next page number and clears the line count, so the next header
    // starts from a fresh page.
    EXPECT_EQ(b.report_page_number, 2);
    EXPECT_EQ(b.report_line_count, 0);
}

TEST(PageLayout, WorldAndPrecessionTitlesAndWidePageNumbers) {
    TempWorkDir dir;
    StageStateBlock world = layout_block();
    // Without a chart the title is the world one even though precession correction is on; the P/C
    // prefix appears for the job that compares with a chart.
    world.compare_with_chart = no;
    world.precession_correction = yes;
    StageStateBlock pc = layout_block();
    pc.precession_correction = yes;
    pc.report_page_number = 12345;
    {
        ReportPage page;
        page.printer = open_printer();
        page_header(page, world);
        page_header(page, pc);
        close_printer(page.printer);
    }
    const std::vector<std::string> lines = printed();
    // page_header prints a single line. The blank lines below it on a real page belong to the day
    // heading.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 40), "World transits,  1/10/1985 -  1/10/1985 ");
    EXPECT_EQ(lines[0].substr(72), "Page   1");
    EXPECT_EQ(lines[1].substr(0, 24), "P/C Daily transits for J");
    // The page number is padded to three places but not cut off, so five digits run past column
    // 80.
    EXPECT_EQ(lines[1].substr(72), "Page 12345");
}

TEST(PageLayout, PageFitAtLineCountsFiftyTwoAndFiftyOne) {
    // These are the two sides of the page limit: with 51 lines used, the heading and first
    // phenomenon still fit; with 52 they move to a new page.
    for (int16_t count : {int16_t{52}, int16_t{51}}) {
        TempWorkDir dir;
        StageStateBlock b = layout_block();
        b.hours_from_greenwich = 0;
        b.report_line_count = count;
        add_pending(b, {10, 600, 1, 0, 1, 1, 1});
        {
            ReportPage page;
            page.printer = open_printer();
            page.date_text = " 1/10/1985";
            print_day(page, b, DayWindow{}, 0);
            close_printer(page.printer);
        }
        const std::string text = read_file("LPT1.PRN");
        if (count == 52) {
            // The page is filled to 59 lines from 52, then the foot, then a new page.
            ASSERT_NE(text.find('\f'), std::string::npos);
            EXPECT_EQ(b.report_page_number, 2);
            // The new page holds the header (1), the day heading with its two blank lines (3), and
            // a blank line plus the phenomenon (2).
            EXPECT_EQ(b.report_line_count, 1 + 3 + 2);
            // Seven empty lines take the count from 52 to 59, and the S is the start of the foot
            // line.
            EXPECT_EQ(text.substr(0, 15), "\r\n\r\n\r\n\r\n\r\n\r\n\r\nS");
        } else {
            EXPECT_EQ(text.find('\f'), std::string::npos);
            EXPECT_EQ(b.report_line_count, 51 + 3 + 2);
        }
        // Printed phenomena leave the pending list, whichever page they ended up on.
        EXPECT_EQ(b.pending_phenomena_count, 0);
    }
}

TEST(PageLayout, NoPhenomenaNeedsSevenFreeLines) {
    for (int16_t count : {int16_t{52}, int16_t{51}}) {
        TempWorkDir dir;
        StageStateBlock b = layout_block();
        b.report_line_count = count;
        {
            ReportPage page;
            page.printer = open_printer();
            page.date_text = " 1/10/1985";
            print_day(page, b, DayWindow{}, 0);
            close_printer(page.printer);
        }
        EXPECT_EQ(read_file("LPT1.PRN").find('\f') != std::string::npos, count == 52);
        // The five lines of an empty day follow either the new page's header line or the 51 lines
        // already used.
        EXPECT_EQ(b.report_line_count, count == 52 ? 1 + 5 : 51 + 5);
    }
}

TEST(PageLayout, PhenomenonLineColumnsAndTheHeadingRepeatedOnANewPage) {
    TempWorkDir dir;
    StageStateBlock b = layout_block();
    b.hours_from_greenwich = 0;
    b.report_line_count = 40;
    for (int n = 0; n < 4; ++n) add_pending(b, {10, 60 + n, 1, 0, 1, 1, 1});
    // An entry for the following day must survive the printing of day 10. It is checked further
    // down, where it has moved up to element 1.
    add_pending(b, {11, 60, 1, 0, 1, 1, 1});
    {
        ReportPage page;
        page.printer = open_printer();
        page.date_text = " 1/10/1985";
        print_day(page, b, DayWindow{}, 0);
        close_printer(page.printer);
    }
    const std::vector<std::string> lines = printed();
    // 40 + 3 + 2 + 2 + 2 + 2 = 51; the fourth needs 4 more: 55 fits, so all on one page.
    EXPECT_EQ(count_lines_containing(lines, " 1/10/1985"), 1);
    const std::string line = lines[4];
    EXPECT_EQ(line.substr(0, 13), " 1:00 AM EST ");
    const std::string text = "Trans. Sun 0Ar00 conjunct Natal Sun";
    // centre_column counts from 1 and find from 0, hence the subtraction.
    EXPECT_EQ(line.find(text), static_cast<std::size_t>(centre_column(text.size()) - 1));
    EXPECT_EQ(line.size(), 80u);
    EXPECT_EQ(line.substr(75), "Exact");
    EXPECT_EQ(b.report_line_count, 40 + 3 + 8);
    EXPECT_EQ(b.pending_phenomena_count, 1);
    EXPECT_EQ(decode_phenomenon(b.pending_phenomena[1]).day, 11);

    // Now a day whose second phenomenon needs a new page: its heading comes again.
    b.current_day = 11;
    // The heading and the first phenomenon bring 50 to 55, which leaves no room for the second.
    // The page header does not add to the count of dates below, since it shows the job's period,
    // 1/10/1985.
    b.report_line_count = 50;
    add_pending(b, {11, 61, 1, 0, 1, 1, 1});
    {
        ReportPage page;
        page.printer = open_printer();
        page.date_text = " 1/11/1985";
        print_day(page, b, DayWindow{}, 0);
        close_printer(page.printer);
    }
    EXPECT_EQ(count_lines_containing(printed(), " 1/11/1985"), 3);  // heading, foot, heading
}

TEST(PageLayout, APassedColumnEndsTheLineAndCountsIt) {
    TempWorkDir dir;
    StageStateBlock b = layout_block();
    b.hours_from_greenwich = 0;
    b.transit_transit_delineation = yes;
    set_aspect(b, 6, "sesquisq", 135, 0, 0);
    add_pending(b, {10, 60, 2, 2, 9, 3, 6});  // Mercury sesquisquare Neptune, leaving
    // Both bodies fall half a degree a day from 264 on day 10. One hour in, they are at about
    // 263.98, which prints as 23Sg59 R. The aspect name comes from the pending entry and is not
    // checked against these longitudes.
    DayWindow w;
    for (int k = 0; k < 6; ++k) {
        w.slot[static_cast<std::size_t>(k)][3] = 265.0f - 0.5f * static_cast<float>(k);
        w.slot[static_cast<std::size_t>(k)][9] = 265.0f - 0.5f * static_cast<float>(k);
    }
    {
        ReportPage page;
        page.printer = open_printer();
        page.date_text = " 1/10/1985";
        print_day(page, b, w, 0);
        close_printer(page.printer);
    }
    const std::vector<std::string> lines = printed();
    const std::string text = "Trans. Mercury 23Sg59 R sesquisq Trans. Neptune 23Sg59 R";
    // The time takes 13 columns, so the next free one is 14. This text is long enough that its
    // centred start lies before that, which forces it onto a line of its own.
    ASSERT_LT(centre_column(text.size()), 14);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], " 1:00 AM EST ");
    EXPECT_EQ(lines[5].find(text), static_cast<std::size_t>(centre_column(text.size()) - 1));
    EXPECT_EQ(lines[5].substr(69), "Leaving orb");
    EXPECT_EQ(b.report_line_count, 3 + 2 + 1);
}

TEST(Delineations, RecordAddressing) {
    struct Case {
        Phenomenon p;
        int quality;
        const char* file;
        int first, lines, fit;
    };
    // For natal contacts each target has two texts in a row, so Mars to target 2 with 4 lines
    // starts at (2 - 1) * 8 + 1 = 9. Houses have one text: house 7 with 6 lines starts at 6 * 6 +
    // 1 = 37. A pair of transiting bodies uses the file of the lower-numbered one. Quality 2
    // prints both texts with a line between, so its fit is 2 * 4 + 1 = 9.
    const Case cases[] = {
        {{0, 0, 1, 0, 5, 2, 3}, 0, "MATRNA.DYS", 9, 4, 4},
        {{0, 0, 1, 0, 1, 1, 1}, 2, "SUTRNA.DYS", 1, 4, 9},
        {{0, 0, 2, 0, 7, 2, 4}, -1, "MOTRTR.DYS", 25, 4, 4},
        {{0, 0, 2, 0, 4, 3, 2}, -1, "METRTR.DYS", 1, 4, 4},
        {{0, 0, 2, 0, 10, 8, 3}, 0, "URTRTR.DYS", 7, 3, 3},
        {{0, 0, 3, 1, 10, 7, 0}, 0, "PLHOUSE.DYS", 37, 6, 6},
        {{0, 0, 2, 0, 11, 4, 1}, 2, "VETRTR.DYS", 43, 2, 5},
        {{0, 0, 2, 0, 2, 1, 1}, 0, "SUTRTR.DYS", 1, 4, 4},
        {{0, 0, 1, 0, 11, 13, 1}, 0, "NOTRNA.DYS", 49, 2, 2},
    };
    for (const Case& c : cases) {
        const DelineationBlock d = delineation_block(c.p);
        EXPECT_EQ(d.file_name, c.file);
        EXPECT_EQ(d.first_record, c.first) << c.file;
        EXPECT_EQ(d.lines, c.lines) << c.file;
        EXPECT_EQ(delineation_text_lines(c.p, c.quality), c.fit) << c.file;
    }
}

TEST(Delineations, QualityChoosesTheTextsAndMissingRecordsPrintEmptyLines) {
    struct Case {
        int quality;
        std::vector<int> records;  // 0 stands for the "or if negative" line
    };
    // Quality -1 picks the first text, 0 the second, and 2 prints both around the dividing line.
    const Case cases[] = {{-1, {9, 10, 11, 12}}, {0, {13, 14, 15, 16}},
                          {2, {9, 10, 11, 12, 0, 13, 14, 15, 16}}};
    for (const Case& c : cases) {
        TempWorkDir dir;
        // 104 records are 13 natal targets with two texts of 4 lines each.
        write_dys_file("MATRNA.DYS", 104);
        StageStateBlock b;
        {
            Printer printer = open_printer();
            print_delineation(printer, b, {0, 0, 1, 0, 5, 2, 3}, c.quality);
            close_printer(printer);
        }
        const std::vector<std::string> lines = printed_lines();
        // The extra line is the blank one printed ahead of the text.
        ASSERT_EQ(lines.size(), c.records.size() + 1);
        EXPECT_EQ(lines[0], "");
        for (std::size_t n = 0; n < c.records.size(); ++n) {
            const std::string expected = c.records[n] == 0
                                             ? std::string(33, ' ') + "or if negative"
                                             : std::string(9, ' ') +
                                                   dys_record_text("MATRNA.DYS", c.records[n]);
            EXPECT_EQ(lines[n + 1], expected);
        }
        EXPECT_EQ(b.report_line_count, static_cast<int>(lines.size()));
    }
    TempWorkDir dir;
    write_dys_file("PLHOUSE.DYS", 40);  // records 41 and 42 are missing
    StageStateBlock b;
    {
        Printer printer = open_printer();
        print_delineation(printer, b, {0, 0, 3, 1, 10, 7, 0}, 0);
        // A missing file still takes 1 + 6 lines, as a complete text would, so the line count
        // agrees with the space worked out beforehand.
        print_delineation(printer, b, {0, 0, 3, 1, 9, 7, 0}, 0);  // no NEHOUSE.DYS at all
        close_printer(printer);
    }
    const std::vector<std::string> lines = printed_lines();
    ASSERT_EQ(lines.size(), 7u + 7u);
    EXPECT_EQ(lines[1], std::string(9, ' ') + dys_record_text("PLHOUSE.DYS", 37));
    EXPECT_EQ(lines[4], std::string(9, ' ') + dys_record_text("PLHOUSE.DYS", 40));
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "");
    for (std::size_t n = 7; n < 14; ++n) EXPECT_EQ(lines[n], "");
    EXPECT_EQ(b.report_line_count, 14);
}

TEST(PageLayout, AStationaryContactPrintsStationaryInItsTimeColumn) {
    TempWorkDir dir;
    StageStateBlock b = layout_block();
    b.hours_from_greenwich = 0;
    add_pending(b, {10, 60, 1, 0, 1, 1, 1, false});
    // The last field marks a stationary contact. Its minute, 61, is not printed; the word is
    // padded to the 13 characters of a time, so the columns after it do not move.
    add_pending(b, {10, 61, 1, 2, 1, 1, 1, true});
    {
        ReportPage page;
        page.printer = open_printer();
        page.date_text = " 1/10/1985";
        print_day(page, b, DayWindow{}, 0);
        close_printer(page.printer);
    }
    const std::vector<std::string> lines = printed();
    const std::string text = "Trans. Sun 0Ar00 conjunct Natal Sun";
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[4].substr(0, 13), " 1:00 AM EST ");
    // The same columns as a timed line: the text centred, the state word ending in column 80.
    EXPECT_EQ(lines[6].substr(0, 13), "Stationary   ");
    EXPECT_EQ(lines[6].find(text), static_cast<std::size_t>(centre_column(text.size()) - 1));
    EXPECT_EQ(lines[6].size(), 80u);
    EXPECT_EQ(lines[6].substr(69), "Leaving orb");
}
