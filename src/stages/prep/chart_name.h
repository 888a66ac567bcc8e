#pragma once
// The chart file name of a job: the temporary natal data name rule and the ".CHT" extension.
#include <string>

#include "common/outcome.h"
#include "formats/file_names.h"

// A name beginning "D$A$T$A$": while the numbered natal data file it names is there, that file
// is renamed to "D$A$T$A$.NAT", which becomes the name (a "D$A$T$A$.CHT" then present is an
// earlier job's and is deleted first). Otherwise "D$A$T$A$.CHT" is the name when that chart is
// present, else an existing "D$A$T$A$.NAT" is kept; when neither is there, the message says so
// (the run ends with it). Any other name is kept as it is.
Outcome<std::string> temporary_name_rule(const std::string& name_read);
