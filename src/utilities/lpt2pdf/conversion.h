#pragma once
// The conversion of a printer file into a PDF file, and the command line of lpt2pdf.
#include <optional>
#include <string>
#include <vector>

#include "common/outcome.h"
#include "common/printer.h"
#include "common/program_about.h"
#include "utilities/lpt2pdf/page_layout.h"

struct Conversion {
    std::string report;      // what was done, for the console
    int pages = 0;
    PageLayout layout;       // the layout of every page of the PDF written
};

// Reads the printer file and writes the PDF under a temporary name beside pdf_file, renamed over
// it only once complete; on any failure no PDF is left and an existing one stays as it was. A
// failure's message is printed as it stands, and lpt2pdf then exits with status 1.
Outcome<Conversion> convert_printer_file(const std::string& printer_file, const std::string& pdf_file,
                                         const Paper& paper);

struct CommandLine {
    std::string printer_file = printer_file_name;
    std::string pdf_file = "LPT1.pdf";
    Paper paper = a4_paper;
    std::optional<std::string> error;  // set when the arguments are not understood
    StandardOption standard = StandardOption::none;  // --help or --version asked
};

// Arguments after the program name. Without a PDF file the PDF goes beside the printer file,
// named like it with the extension .pdf.
CommandLine parse_command_line(const std::vector<std::string>& arguments);
