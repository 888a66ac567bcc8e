#include "utilities/lpt2pdf/conversion.h"

#include <filesystem>
#include <system_error>

#include "common/files.h"
#include "utilities/lpt2pdf/page_split.h"
#include "utilities/lpt2pdf/pdf_document.h"

namespace {

bool same_file(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

Outcome<Conversion> convert_printer_file(const std::string& printer_file, const std::string& pdf_file,
                                         const Paper& paper) {
    std::error_code error;
    if (!std::filesystem::exists(printer_file, error))
        return failure("lpt2pdf: printer file " + printer_file + " not found");
    if (same_file(printer_file, pdf_file))
        return failure("lpt2pdf: the PDF file would replace the printer file " + printer_file);
    const std::optional<std::string> bytes = read_whole_file(printer_file);
    if (!bytes) return failure("lpt2pdf: cannot read the printer file " + printer_file);
    if (bytes->empty()) return failure("lpt2pdf: printer file " + printer_file + " is empty");
    const std::vector<PrintedPage> pages = split_pages(*bytes);
    if (pages.empty())
        return failure("lpt2pdf: printer file " + printer_file + " holds no printed page");

    const std::string title = std::filesystem::path(printer_file).filename().string();
    const PdfDocument document = render_pdf(pages, paper, title);
    if (document.error) return failure("lpt2pdf: " + *document.error);
    if (!replace_file(pdf_file, document.bytes))
        return failure("lpt2pdf: cannot write the PDF file " + pdf_file);

    Conversion result;
    result.pages = static_cast<int>(pages.size());
    result.layout = document.layout;
    result.report = "lpt2pdf: " + std::to_string(result.pages) +
                     (result.pages == 1 ? " page" : " pages") + " written to " + pdf_file + " (" +
                     std::string(paper.name) + ")";
    if (!document.font_file_used)
        result.report += "; " + std::string(mono_font_file) + " not found, font chosen by name";
    return result;
}

CommandLine parse_command_line(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::vector<std::string> files;
    bool options_end = false;
    for (const std::string& argument : arguments) {
        if (!options_end && argument == "--") {
            options_end = true;
        } else if (!options_end && argument == "--letter") {
            line.paper = letter_paper;
        } else if (!options_end && argument == "--a4") {
            line.paper = a4_paper;
        } else if (!options_end && standard_option(argument) != StandardOption::none) {
            line.standard = standard_option(argument);
        } else if (!options_end && argument.size() > 1 && argument[0] == '-') {
            line.error = "unknown option " + argument;
        } else {
            files.push_back(argument);
        }
    }
    if (files.size() > 2) line.error = "too many arguments";
    if (!files.empty()) {
        line.printer_file = files[0];
        line.pdf_file = std::filesystem::path(files[0]).replace_extension(".pdf").string();
    }
    if (files.size() >= 2) line.pdf_file = files[1];
    if (line.printer_file.empty() || line.pdf_file.empty()) line.error = "empty file name";
    return line;
}
