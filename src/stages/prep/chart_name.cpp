#include "stages/prep/chart_name.h"

#include "common/files.h"

Outcome<std::string> temporary_name_rule(const std::string& name_read) {
    if (!name_read.starts_with(temporary_natal_prefix)) return name_read;
    const bool numbered = name_read != temporary_natal_name && name_read != temporary_chart_name;
    if (numbered && exists_removing_empty(name_read)) {
        // The job's own data are not renamed yet, so no chart has been made from them: a
        // "D$A$T$A$.CHT" here is an earlier job's, left when a run stopped between removing
        // that job and deleting its temporary files. It goes before the rename, so a run
        // stopped in between comes back to this same step.
        if (exists_removing_empty(temporary_chart_name) && !delete_file(temporary_chart_name))
            return failure(std::string("Chart file ") + temporary_chart_name + " of an earlier job cannot be deleted");
        // The rename replaces any older "D$A$T$A$.NAT" in one step.
        if (!rename_file(name_read, temporary_natal_name))
            return failure("Natal data file " + name_read + " cannot be renamed to " + temporary_natal_name);
        return std::string(temporary_natal_name);
    }
    if (exists_removing_empty(temporary_chart_name)) return std::string(temporary_chart_name);
    if (exists_removing_empty(temporary_natal_name)) return std::string(temporary_natal_name);
    return failure("Natal data file " + name_read + " is missing");
}
