#pragma once
// The chart file name of a job: the temporary natal data name rule and the ".CHT" extension.
#include <optional>
#include <string>

#include "formats/file_names.h"

struct NameRuleResult {
    std::string chart_file_name;
    std::string message;  // when not empty, the run ends with it
};

// A name beginning "D$A$T$A$": while the numbered natal data file it names is there, that file
// is renamed to "D$A$T$A$.NAT", which becomes the name (a "D$A$T$A$.CHT" then present is an
// earlier job's and is deleted first). Otherwise "D$A$T$A$.CHT" is the name when that chart is
// present, else an existing "D$A$T$A$.NAT" is kept; when neither is there, the result says so.
// Any other name is kept as it is.
NameRuleResult temporary_name_rule(const std::string& name_read);
