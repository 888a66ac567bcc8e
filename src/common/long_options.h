#pragma once
// A command line of long options, read into the record a program fills from it: "--name VALUE"
// or "--name=VALUE" for an option that takes a value, "--name" alone for one that does not. The
// arguments are read in order, each option set as it is read; the reading ends at the first
// argument that standard_option knows (--help, -h, --version) or at the first refused one:
// "unknown option ARGUMENT", "--name needs a value" (the last argument, without one), "--name
// takes no value", "--name does not take VALUE" (one its option refuses).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/program_about.h"

template <class Target>
struct LongOption {
    std::string_view name;  // "--from"
    bool takes_value;
    // Sets the value ("" for an option without one); false when the option does not take it.
    std::function<bool(Target&, const std::string&)> set;
};

struct LongOptionsRead {
    StandardOption standard = StandardOption::none;  // the reading ended at --help or --version
    std::optional<std::string> error;                 // the reading ended at a refused argument
};

template <class Target>
LongOptionsRead read_long_options(const std::vector<std::string>& arguments,
                                  const std::vector<LongOption<Target>>& options, Target& target) {
    LongOptionsRead read;
    for (std::size_t n = 0; n < arguments.size(); ++n) {
        read.standard = standard_option(arguments[n]);
        if (read.standard != StandardOption::none) return read;
        std::string name = arguments[n];
        std::optional<std::string> value;
        if (const std::size_t equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        const LongOption<Target>* option = nullptr;
        for (const LongOption<Target>& o : options)
            if (o.name == name) option = &o;
        if (!option) {
            read.error = "unknown option " + arguments[n];
            return read;
        }
        if (option->takes_value && !value) {
            if (n + 1 == arguments.size()) {
                read.error = name + " needs a value";
                return read;
            }
            value = arguments[++n];
        }
        if (!option->takes_value && value) {
            read.error = name + " takes no value";
            return read;
        }
        if (!option->set(target, value.value_or(""))) {
            read.error = name + " does not take " + value.value_or("");
            return read;
        }
    }
    return read;
}

// Every option of the command line as typed, --help and --version first.
template <class Target>
std::vector<std::string> long_option_names(const std::vector<LongOption<Target>>& options) {
    std::vector<std::string> names{"--help", "--version"};
    for (const LongOption<Target>& o : options) names.emplace_back(o.name);
    return names;
}
