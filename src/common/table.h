#pragma once
// Fixed-size tables numbered from 1, so code reads like the numbering of the data it works on.
#include <array>
#include <cassert>
#include <cstddef>

template <typename T, int N>
struct Table {
    std::array<T, N> items{};

    static constexpr int size() { return N; }
    T& operator[](int i) {
        assert(i >= 1 && i <= N);
        return items[static_cast<std::size_t>(i - 1)];
    }
    const T& operator[](int i) const {
        assert(i >= 1 && i <= N);
        return items[static_cast<std::size_t>(i - 1)];
    }
    bool operator==(const Table&) const = default;
};
