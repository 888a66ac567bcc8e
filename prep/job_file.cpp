/*
 * Turns the lines of a job control file into the entries of one job and reports trouble as a
 * status with a message. The reader of the first job loads the file and hands its lines on, so the
 * slicing itself needs no file. A small line reader converts the entries and remembers the first
 * number out of range, which is judged once, after the last entry is taken.
 */
#include "prep/job_file.h"

#include <cmath>

#include "common/files.h"
#include "common/number_form.h"

namespace {

// A number rounded half up into 16 bits; nothing when it does not fit.
bool whole_16(double value, int16_t& out) {
    // Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2.
    const double whole = std::floor(value + 0.5);
    // Written as a negated test so that NaN, which fails both comparisons, is refused as well.
    if (!(whole >= -32768.0 && whole <= 32767.0)) return false;
    out = static_cast<int16_t>(whole);
    return true;
}

struct JobLines {
    const std::vector<std::string>& lines;
    std::size_t first = 0;  // index of the job's first label line
    int bad_entry = 0;      // first entry whose number did not fit its field

    // Entries count from 1 and each value follows its label: entry 1 is at offset 1 from first,
    // entry 13 at offset 25.
    const std::string& value(int entry) const {
        return lines[first + static_cast<std::size_t>(2 * entry - 1)];
    }
    int16_t whole(int entry) {
        int16_t out = 0;
        if (!whole_16(leading_number(value(entry)), out) && bad_entry == 0) bad_entry = entry;
        return out;
    }
    // A real within limit either way; larger values would overflow the report's times.
    float single(int entry, double limit) {
        const double v = leading_number(value(entry));
        if (!(std::fabs(v) <= limit)) {
            if (bad_entry == 0) bad_entry = entry;
            return 0.0f;
        }
        return static_cast<float>(v);
    }
};

}  // namespace

int job_count(const std::vector<std::string>& lines) {
    return static_cast<int>(lines.size() / lines_per_job);
}

JobRead job_from_lines(const std::vector<std::string>& lines, int job_number,
                       const std::string& file_name) {
    JobRead read;
    const std::size_t first = static_cast<std::size_t>(job_number - 1) * lines_per_job;
    // Job 2 of a 40-line file starts at index 26 and needs 52 lines, so it is cut short with 14. A
    // job number below 1 wraps first to a huge value, which makes the count 0.
    if (job_number < 1 || lines.size() < first + lines_per_job) {
        read.status = JobReadStatus::cut_short;
        const std::size_t have = lines.size() > first ? lines.size() - first : 0;
        read.message = "Job control file " + file_name + " is cut short: its job has " +
                       std::to_string(have) + " of " + std::to_string(lines_per_job) + " lines";
        return read;
    }
    JobLines job{lines, first};
    JobEntries& e = read.job;
    e.compare_with_chart = job.whole(1);
    e.transit_transit_delineation = job.whole(2);
    e.transit_into_house_delineation = job.whole(3);
    e.input_file_name = job.value(4);
    e.print_natal_chart = job.whole(5);
    e.format_file_name = job.value(6);
    e.starting_date = job.value(7);
    e.ending_date = job.value(8);
    e.time_zone_abbreviation = job.value(9);
    // Job entry accepts hours from -14 to 14 only.
    e.hours_from_greenwich = job.single(10, 14.0);
    e.delta_t = job.whole(11);
    e.print_interpretations = job.whole(12);
    e.precession_correction = job.whole(13);
    // The entries stay filled in, with 0 for a number that did not fit, so the status has to be
    // looked at before they are used.
    if (job.bad_entry != 0) {
        read.status = JobReadStatus::bad_value;
        read.message = "Job control file " + file_name + ": the value of entry " +
                       std::to_string(job.bad_entry) + " is out of range";
    }
    return read;
}

JobRead read_first_job(const std::string& file_name) {
    JobRead read;
    if (!file_exists(file_name)) {
        read.status = JobReadStatus::missing;
        read.message = "Job control file " + file_name + " is missing";
        return read;
    }
    const std::optional<std::vector<std::string>> lines = read_text_lines(file_name);
    if (!lines) {
        read.status = JobReadStatus::missing;
        read.message = "Job control file " + file_name + " cannot be read";
        return read;
    }
    return job_from_lines(*lines, 1, file_name);
}
