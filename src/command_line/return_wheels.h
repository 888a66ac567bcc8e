#pragma once
// The drawn wheels of a job's return charts, one file for each in a folder the caller names
// (FOLDER/SMITH_SR1990.svg): the return charts its report printed, each named on its return's
// line, drawn with the job's title lines and aspect table as the natal wheel is.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "events/event_stream.h"
#include "formats/aspect_file.h"
#include "formats/title_file.h"
#include "command_line/picture_module.h"

namespace command_line {

// Why the folder cannot take the wheels (it is not there, or not a folder), or nothing. The path
// is absolute.
std::optional<std::string> return_wheel_folder_refusal(const std::string& folder);

// The chart names of the stream's returns, in print order ("SMITH_SR1990").
std::vector<std::string> return_chart_names(const events::EventStream& stream);

// Each return chart of the working directory drawn by the picture module into the folder, as
// FOLDER/NAME.svg or .png; the first failure, the option named in it.
std::optional<std::string> write_return_wheels(const std::string& option, const std::string& folder,
                                               PictureFormat format, const std::vector<std::string>& charts,
                                               const TitleFile& titles, const AspectFile& aspects,
                                               const PictureDrawers& draw, std::ostream& standard_output);

}  // namespace command_line
