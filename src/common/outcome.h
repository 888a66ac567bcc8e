#pragma once
// What every reader, writer and step of the suite gives back: its value, or the message that
// says what went wrong (a file's messages name the file). A stage that gets a message ends the
// run with it; nothing throws to report a failure.
#include <optional>
#include <string>
#include <utility>

// The value of a step that yields nothing but its success.
struct Done {
    bool operator==(const Done&) const = default;
};

struct Failure {
    std::string message;
};
inline Failure failure(std::string message) { return Failure{std::move(message)}; }

template <class T>
struct Outcome {
    std::optional<T> value;
    std::string message;  // empty when there is a value

    Outcome(T v) : value(std::move(v)) {}
    Outcome(Failure f) : message(std::move(f.message)) {}
    explicit operator bool() const { return value.has_value(); }
    const T& operator*() const { return *value; }
    T& operator*() { return *value; }
    const T* operator->() const { return &*value; }
    T* operator->() { return &*value; }
};

inline Outcome<Done> done() { return Done{}; }
