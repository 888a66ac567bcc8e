#pragma once
// Delineation files (SUTRNA.DYS .. NOHOUSE.DYS), shipped with the suite and never written by a
// stage: records of 64 bytes numbered from 1, without header and without line ends. Each record
// is one printed line of plain printable characters (codes 32 to 126), padded with blanks; which
// records hold which text is the record addressing (formats/delineation_addressing.h). A file
// holds the records its addressing reaches; a file with fewer lacks the texts of the records it
// does not hold, and an absent file holds none.
#include <string>
#include <string_view>
#include <vector>

#include "common/outcome.h"
#include "formats/delineation_addressing.h"

struct DelineationFile {
    int body = 0;  // the transiting body, or the lower-numbered body of a pair
    DelineationKind kind = DelineationKind::transit_natal;
    int first_record = 1;              // the number of records[0]
    std::vector<std::string> records;  // record first_record + i at index i, 64 characters each
    bool operator==(const DelineationFile&) const = default;
};

// The last record the addressing reaches in the file of a body and kind (a pair file: bodies 1
// to 10).
int delineation_record_count(int body, DelineationKind kind);

// A printed line of at most 64 characters padded with blanks to a record.
std::string delineation_record(std::string_view line);
// The bytes of a whole file: its records from record 1 one after the other.
std::string delineation_file_bytes(const DelineationFile& file);
// Writes the file at path (a folder and the file's name), replacing any file there whole.
Outcome<Done> write_delineation_file(const DelineationFile& file, const std::string& path);

// Reads and checks the file of a body and kind from the working directory. Refused, with
// "Delineation file NAME is damaged: ...": a length that is not a whole number of records, more
// records than the addressing reaches, a record with a byte outside codes 32 to 126.
Outcome<DelineationFile> read_delineation_file(int body, DelineationKind kind);
// The same for records first to first + count - 1 alone, as far as the file holds them: the
// length of the whole and the records read are checked.
Outcome<DelineationFile> read_delineation_records(int body, DelineationKind kind, int first, int count);
// The same checks for any file of 64-byte text records whose texts end at record reached: the
// records first to first + count - 1 as far as the file holds them, none when it is absent.
Outcome<std::vector<std::string>> read_text_records(const std::string& name, int reached, int first, int count);

// Every delineation file of the kinds named is read and checked; the message of the first one
// refused.
Outcome<Done> check_delineation_files(bool transit_natal, bool transit_transit, bool house);
