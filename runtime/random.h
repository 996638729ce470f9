#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace brivomar {

/// The app's one source of chance. A seed gives the same numbers on every platform, which the
/// standard library's distributions do not promise.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}

    /// A whole number from 0 up to, but not including, `bound`, which is above 0.
    int below(int bound);
    bool coin() { return below(2) == 1; }
    /// A real number from 0 up to, but not including, 1.
    double unit();

    /// Puts a list into any of its orders with even chance.
    template <class List>
    void randomSort(List& list) {
        for (int last = static_cast<int>(std::size(list)) - 1; last > 0; --last) {
            std::swap(list[last], list[below(last + 1)]);
        }
    }

    /// Any item of a list that is not empty.
    template <class List>
    const auto& pick(const List& list) {
        return list[below(static_cast<int>(std::size(list)))];
    }

private:
    std::uint64_t next();

    std::uint64_t state;
};

}  // namespace brivomar
