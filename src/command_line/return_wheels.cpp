/*
 * Draws a wheel for each return chart that a printed job names. The names are cut out of the
 * stream's printed text, and each serves twice: for the chart file read from the working directory
 * and for the picture written into the caller's folder. Failures travel back as text, and an empty
 * optional means success. The folder check stands apart, for the writing loop does not repeat it.
 */
#include "command_line/return_wheels.h"

#include <filesystem>
#include <system_error>

#include "command_line/output_files.h"
#include "formats/chart_file.h"
#include "formats/file_names.h"
#include "formats/technique_request.h"

namespace command_line {

namespace {

namespace fs = std::filesystem;

// The report names the chart at the end of the return's line: 'Solar Return, Sun 24Ge10, chart
// SMITH_SR1985'.
constexpr std::string_view chart_word = ", chart ";

}  // namespace

std::optional<std::string> return_wheel_folder_refusal(const std::string& folder) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    // An error in asking, such as a parent folder that may not be searched, is told as absence
    // too.
    if (error || !fs::exists(status)) return std::string("is a folder that is not there");
    if (!fs::is_directory(status)) return std::string("is not a folder");
    return std::nullopt;
}

std::vector<std::string> return_chart_names(const events::EventStream& stream) {
    std::vector<std::string> names;
    for (const events::StreamPhenomenon& p : stream.phenomena) {
        if (p.printed.kind != return_kind) continue;
        const std::string& text = p.printed.text;
        // The last occurrence counts, since the chart stands at the line's end and the text before
        // it could hold the same words.
        const std::size_t at = text.rfind(chart_word);
        if (at == std::string::npos) continue;
        std::string name = text.substr(at + chart_word.size());
        while (!name.empty() && name.back() == ' ') name.pop_back();
        // The name becomes part of two paths later, so one that is not a plain file name is passed
        // over without a message. A name printed twice stays twice in the list.
        if (is_plain_file_name(name)) names.push_back(name);
    }
    return names;
}

std::optional<std::string> write_return_wheels(const std::string& option, const std::string& folder,
                                               PictureFormat format, const std::vector<std::string>& charts,
                                               const TitleFile& titles, const AspectFile& aspects,
                                               const PictureDrawers& draw, std::ostream& standard_output) {
    const std::string extension = format == PictureFormat::png ? ".png" : ".svg";
    // The first failure ends the loop: wheels already written stay in the folder and later charts
    // are not tried.
    for (const std::string& name : charts) {
        const std::string path = (fs::path(folder) / (name + extension)).string();
        const std::string about = option + " " + path;
        const Outcome<ChartRecord> chart = read_chart_file(name + chart_extension);
        if (!chart) return about + ": " + chart.message;
        const DrawnPicture picture = draw.wheel({*chart, titles, aspects, std::nullopt}, format);
        if (!picture) return about + ": " + picture.message;
        // Each file is looked at as every output is, for it is named only now.
        const Outcome<OutputTarget> target = check_output_path(path);
        if (!target) return about + ": it " + target.message;
        if (const Outcome<Done> written = write_output(*target, *picture, standard_output); !written)
            return about + " cannot be written: " + written.message;
    }
    return std::nullopt;
}

}  // namespace command_line
