#include "web/form_fields.h"

#include <cctype>

#include <nlohmann/json.hpp>

namespace web {

namespace {

struct TextField {
    const char* field;
    const char* option;
    bool left_out_when_empty;
};

// The chart form in the order of the natal data dialog's items.
constexpr TextField chart_text_fields[] = {
    {"file", "--save", true},        {"name", "--name", false},
    {"date", "--birth-date", false}, {"time", "--birth-time", false},
    {"am_pm", "--am-pm", false},     {"zone", "--birth-zone", false},
    {"zone_hours", "--birth-zone-hours", true},
    {"delta_t", "--birth-delta-t", true},
    {"house_system", "--house-system", false},
    {"place", "--place", false},     {"latitude", "--latitude", false},
    {"longitude", "--longitude", false},
    {"zodiac", "--zodiac", false},
};

constexpr TextField job_text_fields[] = {
    {"from", "--from", false},           {"to", "--to", false},
    {"zone", "--zone", false},           {"zone_hours", "--zone-hours", true},
    {"delta_t", "--delta-t", true},
};

struct FlagField {
    const char* field;
    const char* option;    // given when the field is true
    bool given_when_true;  // false: given when the field is false
};

constexpr FlagField job_flag_fields[] = {
    {"houses", "--houses", true},
    {"transits", "--transits", true},
    {"wheel", "--wheel", true},
    {"interpretations", "--no-interpretations", false},
    {"precession", "--precession", true},
    {"sky_events", "--sky-events", true},
};

// Values every check accepts, standing in for a refused value.
struct StandIn {
    const char* option;
    const char* value;
};
constexpr StandIn stand_ins[] = {
    {"--save", "CHECKED"},        {"--name", "Checked"},        {"--birth-date", "1/1/2000"},
    {"--birth-time", "12:00"},    {"--am-pm", "PM"},            {"--birth-zone", "UT"},
    {"--house-system", "1"},      {"--place", ""},              {"--latitude", "0N00"},
    {"--longitude", "0E00"},      {"--zodiac", "T"},            {"--from", "1/1/2000"},
    {"--to", "1/1/2000"},         {"--zone", "UT"},
};

constexpr const char* follow_ups[] = {"--birth-zone-hours", "--birth-delta-t", "--zone-hours", "--delta-t"};

bool holds_at(const std::string& text, std::size_t at, const std::string& part) {
    return text.compare(at, part.size(), part) == 0;
}

// Where the option stands in the message as a whole word, or npos.
std::size_t position_of_option(const std::string& message, const std::string& option) {
    for (std::size_t at = message.find(option); at != std::string::npos; at = message.find(option, at + 1)) {
        const std::size_t end = at + option.size();
        const bool ends_word = end == message.size() || !(std::islower(static_cast<unsigned char>(message[end])) ||
                                                          message[end] == '-');
        if (ends_word) return at;
    }
    return std::string::npos;
}

}  // namespace

std::string field_text(const nlohmann::json& form, const char* field) {
    if (!form.is_object()) return {};
    const auto found = form.find(field);
    if (found == form.end() || !found->is_string()) return {};
    return found->get<std::string>();
}

std::vector<std::string> argument_vector(const GivenOptions& given) {
    std::vector<std::string> arguments;
    for (const GivenOption& o : given) {
        arguments.push_back(o.option);
        if (o.value) arguments.push_back(*o.value);
    }
    return arguments;
}

GivenOptions chart_options(const nlohmann::json& form) {
    GivenOptions given;
    for (const TextField& f : chart_text_fields) {
        const std::string value = field_text(form, f.field);
        if (value.empty() && f.left_out_when_empty) continue;
        given.push_back({f.field, f.option, value});
    }
    return given;
}

GivenOptions job_options(const nlohmann::json& form, const std::string& natal_path) {
    GivenOptions given;
    if (natal_path.empty()) given.push_back({"chart", "--world", std::nullopt});
    else given.push_back({"chart", "--natal", natal_path});
    for (const TextField& f : job_text_fields) {
        const std::string value = field_text(form, f.field);
        if (value.empty() && f.left_out_when_empty) continue;
        given.push_back({f.field, f.option, value});
    }
    for (const FlagField& f : job_flag_fields) {
        const auto found = form.is_object() ? form.find(f.field) : form.end();
        const bool on = form.is_object() && found != form.end() && found->is_boolean() && found->get<bool>();
        if (on == f.given_when_true) given.push_back({f.field, f.option, std::nullopt});
    }
    given.push_back({"mode", field_text(form, "mode") == "classic" ? "--classic" : "--precise", std::nullopt});
    return given;
}

RefusalSubject subject_of(const std::string& message, const GivenOptions& given) {
    RefusalSubject subject;
    // "--birth-time 10:30 --am-pm PM --birth-zone XYZ: what was said"
    std::size_t at = 0;
    for (;;) {
        std::size_t best = given.size();
        std::size_t best_length = 0;
        for (std::size_t n = 0; n < given.size(); ++n) {
            const GivenOption& o = given[n];
            const std::string typed = o.option + (o.value ? " " + *o.value : "");
            if (!holds_at(message, at, typed)) continue;
            const std::size_t end = at + typed.size();
            if ((holds_at(message, end, ": ") || holds_at(message, end, " --")) && typed.size() > best_length) {
                best = n;
                best_length = typed.size();
            }
        }
        if (best == given.size()) break;
        subject.options.push_back(best);
        at += best_length;
        if (holds_at(message, at, ": ")) {
            // The command line adds the form its option takes; the page shows the form itself.
            subject.said = message.substr(at + 2);
            const std::size_t form = subject.said.rfind("; --");
            if (form != std::string::npos && subject.said.find(" takes ", form) != std::string::npos)
                subject.said.resize(form);
            return subject;
        }
        at += 1;
    }
    subject.options.clear();
    subject.said = message;
    std::size_t earliest = std::string::npos;
    for (std::size_t n = 0; n < given.size(); ++n) {
        const std::size_t where = position_of_option(message, given[n].option);
        if (where < earliest) {
            earliest = where;
            subject.options = {n};
        }
    }
    return subject;
}

bool is_follow_up(const std::string& option) {
    for (const char* f : follow_ups)
        if (option == f) return true;
    return false;
}

bool stand_in_for(GivenOptions& given, std::size_t index) {
    if (index >= given.size()) return false;
    if (is_follow_up(given[index].option)) {
        given.erase(given.begin() + static_cast<std::ptrdiff_t>(index));
        return true;
    }
    for (const StandIn& s : stand_ins)
        if (given[index].option == s.option) {
            given[index].value = s.value;
            return true;
        }
    return false;
}

}  // namespace web
