#pragma once
// What the page's two forms share: the texts and flags of their fields as the page sends them,
// and a refusal beside the field it concerns, made from the refusal of the item's check: the
// message job entry's dialog prints for it and the form the item takes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "job_checks/checked.h"

namespace web {

struct FieldRefusal {
    std::string field;    // the page's name of the field: "latitude"
    std::string item;     // the dialog's name of the item: "Latitude"
    std::string message;  // what the dialog prints, or "" where it asks again without a message
    std::string form;     // the form the item takes: "DD, N or S, MM, SS"; "" where none is said
};

struct FieldRefusals {
    std::vector<FieldRefusal> list;  // at most one per field, in the order of the dialog's items

    void add(std::string_view field, const Refused& refusal);
    // A refusal of the page's own, where the dialog has no item to ask again.
    void add_own(std::string_view field, std::string message, std::string form = {});
    bool has(std::string_view field) const;
    bool empty() const { return list.empty(); }
};

// The value of a field through its item's check, or nothing with the refusal beside the field.
template <class T>
std::optional<T> take(FieldRefusals& refusals, std::string_view field, Checked<T> checked) {
    if (checked) return std::move(*checked.value);
    refusals.add(field, checked.refusal);
    return std::nullopt;
}

// {"latitude": {"item": ..., "message": ..., "form": ...}, ...}
nlohmann::json refusals_json(const FieldRefusals& refusals);

// The text of a form field; "" when it is missing or not a text.
std::string field_text(const nlohmann::json& form, const char* field);
// A flag of a form: true only for the value true.
bool field_flag(const nlohmann::json& form, const char* field);

}  // namespace web
