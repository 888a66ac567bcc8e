#pragma once
// What the check of one item of a job gives back: the value of the item's field (or fields), or a
// refusal. A refusal names the item and the form it takes, and holds the message job entry's
// dialog prints for it; the message is empty where the dialog asks again without one.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct Refused {
    std::string_view item;  // "Latitude"
    std::string_view form;  // "DD, N or S, MM, SS"
    std::string message;    // "Latitude must be 90 degrees or less", or empty
};

template <class T>
struct Checked {
    std::optional<T> value;
    Refused refusal;  // meaningful only without a value

    Checked(T v) : value(std::move(v)) {}
    Checked(Refused r) : refusal(std::move(r)) {}
    explicit operator bool() const { return value.has_value(); }
    const T& operator*() const { return *value; }
    T& operator*() { return *value; }
    const T* operator->() const { return &*value; }
    T* operator->() { return &*value; }
};
