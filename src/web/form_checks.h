#pragma once
// The checks of a form, made by the command line's job path: the form's options go through the
// same parsing and the same job entry as QXJOB's, in a scratch directory, and each refusal goes
// to the field of the option it concerns. Job entry stops at the first value it refuses; the
// refused value is then replaced by one every check accepts and the job entered again, so that
// every field is checked at once.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "formats/format_file.h"
#include "formats/natal_data_file.h"
#include "web/form_fields.h"

namespace web {

struct FieldRefusal {
    std::string field;
    std::string message;  // what job entry said, without the typed options it begins with
};

struct CheckResult {
    std::vector<FieldRefusal> refusals;  // at most one per field, in the order found
    std::string general;                 // a refusal that concerns no field of the form
    // Once every value passes: the birth data as job entry wrote them (their file's name and
    // bytes too), and the pair selections of the format file it wrote.
    std::optional<NatalData> natal;
    std::string natal_file_name;
    std::string natal_file_bytes;
    std::optional<PairSelections> pairs;
    // The options as they passed: those given, less the answers to questions job entry did not
    // ask (a zone's hours for a zone it knows), which the job is then run without.
    GivenOptions passed_options;

    bool passed() const { return refusals.empty() && general.empty(); }
};

// A thread of its own for the checks, one after another: its current directory, unshared from
// the process's, is the scratch directory, so job entry writes its files there while every
// other thread of the server keeps the working directory.
struct CheckWorker {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> tasks;
    bool stopping = false;
    std::string problem;  // why the worker could not start, or ""
};

// Starts the worker in the scratch directory (made when missing); false with the problem set
// when the thread cannot have a directory of its own.
bool start_check_worker(CheckWorker& worker, const std::string& scratch_directory);
void stop_check_worker(CheckWorker& worker);
// Checks the options, together with fixed ones that are no field of the form (the period a
// chart's check needs, say), on the worker, and waits for the result.
CheckResult run_check(CheckWorker& worker, const GivenOptions& given, const std::vector<std::string>& fixed);

}  // namespace web
