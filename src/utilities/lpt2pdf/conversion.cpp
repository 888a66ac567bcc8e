/*
 * Converts a printer file to PDF in two passes and reads the command line that names the files.
 * The first pass measures the widest line and counts pages; the second sends each page through a
 * PdfWriter, whose bytes go to a FileReplacement. The target is replaced only by the last step,
 * finish_replacement, so every earlier return leaves it alone.
 */
#include "utilities/lpt2pdf/conversion.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/files.h"
#include "utilities/lpt2pdf/page_split.h"
#include "utilities/lpt2pdf/pdf_document.h"

namespace {

// Compares the files themselves, not the spelling of the paths, so a link or a relative path to
// the same file is noticed. A PDF file that does not exist yet gives false.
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
    const std::string unreadable = "lpt2pdf: cannot read the printer file " + printer_file;
    // The file is read twice, a few pages at a time: once for its widest line, which sets the
    // frame of every page, and once to draw them.
    PageChunks chunks;
    if (!open_page_chunks(chunks, printer_file)) return failure(unreadable);
    std::vector<PrintedPage> pages;
    int page_count = 0, widest = 0;
    bool any_byte = false;
    while (next_pages(chunks, pages)) {
        any_byte = true;
        page_count += static_cast<int>(pages.size());
        // One width serves the whole document: chunks with widest lines of 80, 132 and 96 give 132
        // for every page.
        widest = std::max(widest, widest_line(pages));
    }
    // The loop also ends on a read error, so this check has to come before the results are used.
    if (chunks.failed) return failure(unreadable);
    if (!any_byte) return failure("lpt2pdf: printer file " + printer_file + " is empty");
    if (page_count == 0) return failure("lpt2pdf: printer file " + printer_file + " holds no printed page");

    // Declared before pdf and therefore destroyed after it, so the pointer in output stays valid
    // as long as the writer exists.
    FileReplacement pdf_bytes;
    start_replacement(pdf_bytes, pdf_file);
    PdfWriter pdf;
    // The lambda captures nothing and gets its target through closure. It returns no status; a
    // failed write is reported by finish_replacement below.
    const PdfOutput output{&pdf_bytes, [](void* closure, const unsigned char* data, unsigned int length) {
        write_replacement(*static_cast<FileReplacement*>(closure),
                          std::string_view(reinterpret_cast<const char*>(data), length));
    }};
    const std::string title = std::filesystem::path(printer_file).filename().string();
    if (!start_pdf(pdf, paper, title, widest, output)) return failure("lpt2pdf: " + *pdf.error);
    if (!open_page_chunks(chunks, printer_file)) return failure(unreadable);
    while (next_pages(chunks, pages))
        for (const PrintedPage& page : pages) add_pdf_page(pdf, page);
    // Without this second check a read error halfway would pass off a shortened PDF as complete.
    if (chunks.failed) return failure(unreadable);
    // The document must be finished before the replacement, as the replacement has to hold all its
    // bytes when it takes the target's place.
    if (!finish_pdf(pdf)) return failure("lpt2pdf: " + *pdf.error);
    if (!finish_replacement(pdf_bytes)) return failure("lpt2pdf: cannot write the PDF file " + pdf_file);

    Conversion result;
    result.pages = page_count;
    result.layout = pdf.layout;
    result.report = "lpt2pdf: " + std::to_string(result.pages) +
                     (result.pages == 1 ? " page" : " pages") + " written to " + pdf_file + " (" +
                     std::string(paper.name) + ")";
    if (!pdf.font_file_used)
        result.report += "; " + std::string(mono_font_file) + " not found, font chosen by name";
    return result;
}

// Options may stand before, between or after the file names, and of several paper options the last
// one counts. An error does not stop the loop, so the caller must look at error before using the
// rest.
CommandLine parse_command_line(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::vector<std::string> files;
    bool options_end = false;
    for (const std::string& argument : arguments) {
        // After the first "--" every argument is a file name, which allows names that begin with a
        // dash.
        if (!options_end && argument == "--") {
            options_end = true;
        } else if (!options_end && argument == "--letter") {
            line.paper = letter_paper;
        } else if (!options_end && argument == "--a4") {
            line.paper = a4_paper;
        } else if (!options_end && standard_option(argument) != StandardOption::none) {
            // Must come before the dash test below, which would report these options as unknown.
            line.standard = standard_option(argument);
        } else if (!options_end && argument.size() > 1 && argument[0] == '-') {
            // A single "-" is too short for this test and counts as a file name.
            line.error = "unknown option " + argument;
        } else {
            files.push_back(argument);
        }
    }
    if (files.size() > 2) line.error = "too many arguments";
    if (!files.empty()) {
        line.printer_file = files[0];
        // "out/day.prn" gives "out/day.pdf"; a second file name replaces this below. With no file
        // names the defaults of CommandLine stay.
        line.pdf_file = std::filesystem::path(files[0]).replace_extension(".pdf").string();
    }
    if (files.size() >= 2) line.pdf_file = files[1];
    if (line.printer_file.empty() || line.pdf_file.empty()) line.error = "empty file name";
    return line;
}
