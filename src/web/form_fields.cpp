#include "web/form_fields.h"

#include <nlohmann/json.hpp>

namespace web {

void FieldRefusals::add(std::string_view field, const Refused& refusal) {
    if (has(field)) return;
    list.push_back({std::string(field), std::string(refusal.item), refusal.message, std::string(refusal.form)});
}

void FieldRefusals::add_own(std::string_view field, std::string message, std::string form) {
    if (has(field)) return;
    list.push_back({std::string(field), {}, std::move(message), std::move(form)});
}

bool FieldRefusals::has(std::string_view field) const {
    for (const FieldRefusal& r : list)
        if (r.field == field) return true;
    return false;
}

nlohmann::json refusals_json(const FieldRefusals& refusals) {
    nlohmann::json by_field = nlohmann::json::object();
    for (const FieldRefusal& r : refusals.list)
        by_field[r.field] = {{"item", r.item}, {"message", r.message}, {"form", r.form}};
    return by_field;
}

std::string field_text(const nlohmann::json& form, const char* field) {
    if (!form.is_object()) return {};
    const auto found = form.find(field);
    if (found == form.end() || !found->is_string()) return {};
    return found->get<std::string>();
}

bool field_flag(const nlohmann::json& form, const char* field) {
    if (!form.is_object()) return false;
    const auto found = form.find(field);
    return found != form.end() && found->is_boolean() && found->get<bool>();
}

}  // namespace web
