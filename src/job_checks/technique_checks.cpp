#include "job_checks/technique_checks.h"

#include "job_checks/birth_checks.h"

Checked<ReturnPlace> check_return_place(std::string_view name, const Coordinate& latitude, const Coordinate& longitude) {
    const Checked<std::string> place = check_place(name);
    if (!place) return place.refusal;
    ReturnPlace checked;
    checked.name = *place;
    // 0S00 is 360 minus 0: the same parallel as 0N00, which the entry holds as 0.
    checked.latitude = latitude.degrees >= 360.0f ? 0.0f : latitude.degrees;
    checked.longitude = longitude.degrees >= 360.0f ? 0.0f : longitude.degrees;
    // The entry holds the name without its surrounding blanks.
    const std::optional<ReturnPlace> kept = parse_return_place(return_place_line(checked));
    if (!kept) return Refused{"Place", "24 chars or less", std::string(place_not_printable)};
    return *kept;
}

void put_techniques(JobRecord& job, const TechniqueRequest& request) {
    job.techniques = technique_words(request);
    job.return_place = request.return_place ? return_place_line(*request.return_place) : std::string();
}

TechniqueRequest techniques_of(const JobRecord& job) {
    return technique_request_of(job.techniques, job.return_place).value_or(TechniqueRequest{});
}
