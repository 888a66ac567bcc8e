/*
 * Feeds prepared answers to job entry and reports how it ended, for the front stage tests. A list
 * of answers is joined into one script, run_stages runs job entry on it, and a stub in the other
 * stage slots shows by its exit status whether job entry handed over. The answers functions build
 * up whole jobs from shorter lists, so their order must match the order of the questions.
 */
#include "tests/stages/front/front_script.h"

#include "common/files.h"
#include "stages/stage_table.h"

namespace {

// Its status 42 is the signal run_front_script looks for, so job entry itself must not end with
// 42.
Transfer interpreter_stub(StageStateBlock&, Console&) { return end_run(42); }

}  // namespace

std::string script_of(const std::vector<std::string>& lines) {
    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    return script;
}

FrontRun run_front_script(const std::string& script, StageFunction front) {
    ScriptedConsole scripted(script);
    StageTable stages;
    for (int i = 1; i <= 5; ++i) stages[i] = interpreter_stub;
    // Must come after the loop, which would otherwise put the stub over job entry.
    stages[static_cast<int>(StageName::qxfront)] = front;
    StageStateBlock block;
    const int status = run_stages(StageName::qxfront, block, scripted.console, stages);
    FrontRun run;
    run.interpreter_started = status == 42;
    run.status = status == 42 ? 0 : status;
    run.output = scripted.output();
    return run;
}

FrontRun run_front(const std::vector<std::string>& lines, char banner_key, StageFunction front) {
    // The banner reads a single key, so no line end follows it.
    return run_front_script(std::string(1, banner_key) + script_of(lines), front);
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

namespace answers {

std::vector<std::string> temporary_format(bool compare, bool transit_transit) {
    std::vector<std::string> lines = {"n", "n"};
    if (compare) lines.push_back("");
    // One empty answer per selection table that is asked about; an extra one would shift the
    // answers after it.
    if (transit_transit) lines.push_back("");
    return lines + std::vector<std::string>{"y", "y"};
}

std::vector<std::string> period_and_review() {
    return {"1/1/1985", "12/31/1985", "est", "", "n", "c"};
}

std::vector<std::string> global_job() {
    return std::vector<std::string>{"1"} + temporary_format(false, true) + period_and_review();
}

std::vector<std::string> natal_items() {
    return {"Smith", "7/15/1950", "10:30", "pm", "est", "1", "New York", "40n43", "74w0", "t", "c"};
}

std::vector<std::string> chart_job() {
    return std::vector<std::string>{"2", "n", "n"} + natal_items() +
           std::vector<std::string>{"n", "y", "n"} + temporary_format(true, false) + period_and_review();
}

}  // namespace answers

std::vector<std::string> crlf_lines(const std::string& file_name) {
    const auto text = read_whole_file(file_name);
    std::vector<std::string> lines;
    if (!text) return lines;
    std::size_t start = 0;
    // A final CR LF adds no empty line, but an empty line in the middle is kept. Text after the
    // last CR LF counts as a line, and a lone LF does not split.
    while (start < text->size()) {
        std::size_t end = text->find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text->substr(start));
            break;
        }
        lines.push_back(text->substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

int count_of(const std::string& output, const std::string& text) {
    int count = 0;
    // Moves on by one character, so overlapping matches count: "aa" is found twice in "aaa".
    for (std::size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++count;
    return count;
}
