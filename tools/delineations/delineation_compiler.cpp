/*
 * Turns the lines of a source into fixed records in three steps: parse_source splits them into
 * texts and judges single lines, check_sequence compares headings and line counts with the layout,
 * and file_of places the lines in their records. The first two share one fault list, and file_of
 * runs only when that list is empty, since it indexes by position without checks. compile_sources
 * repeats this for a list of layouts, reads and writes the files, and carries on past a source
 * that fails, gathering the faults in its summary.
 */
#include "tools/delineations/delineation_compiler.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "common/files.h"

namespace {

struct SourceText {
    std::string heading;   // without the leading "## "
    int heading_line = 0;
    // Raised together with each push to lines, so the two agree.
    int line_count = 0;
    std::vector<std::string> lines;
};

struct ParsedSource {
    std::vector<SourceText> texts;
    // Where texts missing at the end are reported. It is 0 for an empty source, which fault_text
    // prints without a line number.
    int last_line = 0;
};

std::string quoted_heading(const std::string& heading) { return "\"## " + heading + "\""; }

// Lets a heading typed with blanks at its end still equal the layout's heading, which is compared
// exactly.
std::string without_trailing_blanks(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

// Also true for an empty line; parse_source skips those before it asks.
bool only_blanks(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

// The first character outside printable ASCII (codes 32 to 126), or nullopt.
std::optional<std::size_t> first_unprintable(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Read as unsigned, so a byte compares by its code from 0 to 255 whether plain char is
        // signed or not.
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c < 32 || c > 126) return i;
    }
    return std::nullopt;
}

// Splits the source into its texts, collecting the faults of single lines on the way.
ParsedSource parse_source(const std::vector<std::string>& lines, const std::string& name,
                          std::vector<SourceFault>& faults) {
    ParsedSource parsed;
    parsed.last_line = static_cast<int>(lines.size());
    // With position 0, rfind tests the start of the line alone. A line beginning "## " fails,
    // because the second character has to be a blank.
    const bool titled = !lines.empty() && lines[0].rfind("# ", 0) == 0;
    if (!titled) faults.push_back({name, 1, "expected a title line beginning with \"# \""});
    // Without its title the first line is judged like any other, so a heading there still counts.
    for (std::size_t i = titled ? 1 : 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const int number = static_cast<int>(i) + 1;
        // An empty line separates and is not counted, even between two lines of the same text.
        if (line.empty()) continue;
        if (line.rfind("## ", 0) == 0) {
            parsed.texts.push_back({without_trailing_blanks(line.substr(3)), number, 0, {}});
            continue;
        }
        if (line[0] == '#') {
            // A misformed heading still starts a text, so the texts after it are judged in place.
            faults.push_back({name, number, "expected a heading beginning with \"## \""});
            // Skips the run of marks and blanks: "##Title" and "### Title" both give "Title", and
            // a line of marks alone gives an empty heading.
            const std::size_t start = line.find_first_not_of("# ");
            parsed.texts.push_back({without_trailing_blanks(start == std::string::npos ? "" : line.substr(start)),
                                    number, 0, {}});
            continue;
        }
        // The checks form one chain, so a line gets at most one of these faults: an overlong line
        // with an unprintable character is reported for the character.
        if (only_blanks(line)) {
            faults.push_back({name, number,
                              "line of blanks only; a separator line must be empty and a text line "
                              "cannot be blank"});
        } else if (const auto column = first_unprintable(line)) {
            faults.push_back({name, number,
                              "character code " +
                                  std::to_string(static_cast<unsigned char>(line[*column])) +
                                  " in column " + std::to_string(*column + 1) +
                                  "; a text line holds plain printable ASCII only"});
        } else if (line.size() > static_cast<std::size_t>(delineation_line_length)) {
            faults.push_back({name, number,
                              "line of " + std::to_string(line.size()) + " characters; at most " +
                                  std::to_string(delineation_line_length) + " are allowed"});
        }
        if (parsed.texts.empty()) {
            faults.push_back({name, number, "text line before the first heading"});
            // No text exists to take the line yet, and back() on an empty vector is undefined.
            continue;
        }
        // A faulty line is kept and counted too, so it does not also cause a wrong line count for
        // its text.
        parsed.texts.back().lines.push_back(line);
        ++parsed.texts.back().line_count;
    }
    return parsed;
}

void check_line_count(const SourceText& text, const ExpectedText& expected, const std::string& name,
                      std::vector<SourceFault>& faults) {
    if (text.line_count == expected.lines) return;
    // Quotes the expected heading, which differs from the written one when an unknown heading is
    // judged in its place.
    faults.push_back({name, text.heading_line,
                      quoted_heading(expected.heading) + " has " + std::to_string(text.line_count) +
                          " lines; expected " + std::to_string(expected.lines)});
}

// Empty for a single missing text, because the message it follows already names that one.
std::string count_note(std::size_t missing) {
    return missing > 1 ? " (" + std::to_string(missing) + " texts missing)" : std::string();
}

// Compares the texts with the expected sequence. Every heading is looked up in the whole
// sequence, so one fault (a missing text, two texts swapped, a misspelt heading) is named once
// and does not make every later text look wrong.
void check_sequence(const ParsedSource& parsed, const DelineationFileLayout& layout,
                    std::vector<SourceFault>& faults) {
    const std::string& name = layout.source_name;
    const std::size_t expected_count = layout.texts.size();
    std::vector<int> given_at(expected_count, 0);   // heading line of each expected text, 0 = not yet
    // Gives the index of a heading in the layout, or expected_count when the layout does not have
    // it.
    auto place_of = [&](const std::string& heading) {
        std::size_t k = 0;
        while (k < expected_count && layout.texts[k].heading != heading) ++k;
        return k;
    };
    // Tells a displaced text from a missing one by looking at the headings after the current one.
    auto given_later = [&](const std::string& heading, std::size_t after) {
        for (std::size_t t = after + 1; t < parsed.texts.size(); ++t) {
            if (parsed.texts[t].heading == heading) return true;
        }
        return false;
    };
    std::size_t next = 0;   // the expected text the next heading should name
    for (std::size_t t = 0; t < parsed.texts.size(); ++t) {
        const SourceText& text = parsed.texts[t];
        const std::size_t k = place_of(text.heading);
        if (k == expected_count) {
            // Every expected place is already passed, so there is no heading left to suggest and
            // next must not move.
            if (next >= expected_count) {
                faults.push_back({name, text.heading_line,
                                  "unexpected text " + quoted_heading(text.heading) +
                                      "; the file ends after " + quoted_heading(layout.texts.back().heading)});
                continue;
            }
            // An unknown heading is taken for a misspelling of the text due here. Its lines are
            // judged as that text's, and next moves on so that the following heading is in step
            // again.
            faults.push_back({name, text.heading_line,
                              "wrong heading " + quoted_heading(text.heading) + "; expected " +
                                  quoted_heading(layout.texts[next].heading)});
            check_line_count(text, layout.texts[next], name, faults);
            ++next;
            continue;
        }
        // The first occurrence counts; the repeat is reported without checking its lines or moving
        // next.
        if (given_at[k] != 0) {
            faults.push_back({name, text.heading_line,
                              "text " + quoted_heading(text.heading) + " given twice (first at line " +
                                  std::to_string(given_at[k]) + ")"});
            continue;
        }
        given_at[k] = text.heading_line;
        check_line_count(text, layout.texts[k], name, faults);
        // The heading skips expected texts. For A, B, C given as B, A, C, B finds A still to come
        // and is reported as out of order; A then passes quietly and C is in step. Given as A, C,
        // the text B comes nowhere later and is reported as missing.
        if (k > next) {
            bool displaced = false;
            for (std::size_t m = next; m < k; ++m) displaced = displaced || given_later(layout.texts[m].heading, t);
            faults.push_back({name, text.heading_line,
                              displaced ? "text out of order: expected " +
                                              quoted_heading(layout.texts[next].heading) + " here"
                                        : "missing text " + quoted_heading(layout.texts[next].heading) +
                                              " before this heading" + count_note(k - next)});
        }
        // A text named before its place (k < next) was already reported where it was missing.
        next = std::max(next, k + 1);
    }
    // Counts the expected texts no heading has reached. With ten expected and next at 7, three are
    // missing and the fault names the eighth.
    std::size_t missing = 0;
    std::size_t first_missing = expected_count;
    for (std::size_t k = next; k < expected_count; ++k) {
        if (given_at[k] != 0) continue;
        if (missing++ == 0) first_missing = k;
    }
    if (missing > 0) {
        faults.push_back({name, parsed.last_line,
                          "end of file: missing text " + quoted_heading(layout.texts[first_missing].heading) +
                              count_note(missing)});
    }
}

// Requires a parse without faults: text t of the source is then text t of the layout and has
// exactly its expected lines, which the indexing below relies on.
DelineationFile file_of(const ParsedSource& parsed, const DelineationFileLayout& layout) {
    // All records start out as empty ones, so a record that no text covers is still defined.
    DelineationFile file{layout.body, layout.kind, 1,
                         std::vector<std::string>(static_cast<std::size_t>(layout.record_count),
                                                  delineation_record(""))};
    for (std::size_t t = 0; t < layout.texts.size(); ++t) {
        const ExpectedText& expected = layout.texts[t];
        // Record numbers start at 1 and the vector at 0: a text of 5 lines with first_record 6
        // fills indexes 5 to 9.
        for (int k = 0; k < expected.lines; ++k)
            file.records[static_cast<std::size_t>(expected.first_record - 1 + k)] =
                delineation_record(parsed.texts[t].lines[static_cast<std::size_t>(k)]);
    }
    return file;
}

}  // namespace

std::string fault_text(const SourceFault& fault) {
    if (fault.line == 0) return fault.file + ": " + fault.what;
    return fault.file + " line " + std::to_string(fault.line) + ": " + fault.what;
}

CompiledSource compile_delineation_source(const std::vector<std::string>& lines,
                                          const DelineationFileLayout& layout) {
    CompiledSource compiled;
    const ParsedSource parsed = parse_source(lines, layout.source_name, compiled.faults);
    // Runs even after faults in single lines, so one pass over a source shows both kinds.
    check_sequence(parsed, layout, compiled.faults);
    // Without a fault every text stands in its place with its own number of lines.
    if (compiled.faults.empty()) compiled.file = file_of(parsed, layout);
    return compiled;
}

CompileSummary compile_delineations(const std::string& sources_dir, const std::string& output_dir) {
    return compile_sources(delineation_file_layouts(), sources_dir, output_dir);
}

CompileSummary compile_sources(const std::vector<DelineationFileLayout>& layouts, const std::string& sources_dir,
                               const std::string& output_dir) {
    CompileSummary summary;
    // Taking an error code keeps create_directories from throwing for a file system error. The
    // code is not examined; what counts is the result of each write below.
    std::error_code ignored;
    std::filesystem::create_directories(output_dir, ignored);
    for (const DelineationFileLayout& layout : layouts) {
        const std::string source = (std::filesystem::path(sources_dir) / layout.source_name).string();
        const std::optional<std::vector<std::string>> lines = read_text_lines(source);
        if (!lines) {
            summary.faults.push_back({layout.source_name, 0, "source file missing (" + source + ")"});
            continue;
        }
        CompiledSource compiled = compile_delineation_source(*lines, layout);
        // The source is judged in memory before its target is touched, so a faulty one leaves an
        // older output file as it was.
        if (!compiled.faults.empty()) {
            summary.faults.insert(summary.faults.end(), compiled.faults.begin(), compiled.faults.end());
            continue;
        }
        const std::string target = (std::filesystem::path(output_dir) / layout.file_name).string();
        // A failed write is recorded under the source's name with the writer's own message, and
        // the loop goes on.
        if (const Outcome<Done> written = write_delineation_file(compiled.file, target); !written) {
            summary.faults.push_back({layout.source_name, 0, written.message});
            continue;
        }
        // Reached after a successful write, so both totals leave out sources that failed.
        ++summary.files_written;
        summary.records_written += layout.record_count;
    }
    return summary;
}
