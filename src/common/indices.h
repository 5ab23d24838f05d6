// SPDX-License-Identifier: GPL-3.0-or-later
// Typed indices. Goods slots, professions, buildings, units and screens are each an enum of their own,
// and the accessors take that enum, so a profession passed where a goods slot is meant does not
// compile. Loops run over indices(...); a plain number becomes an index only where it really is one
// (a saved-state slot, a rules key, a screen row), written out as Good{i}.
#pragma once

#include <type_traits>

namespace kesh {

template <class E>
class index_range {
    static_assert(std::is_enum_v<E>);
    using number = std::underlying_type_t<E>;

  public:
    class iterator {
      public:
        constexpr explicit iterator(number i) : i_(i) {}
        constexpr E operator*() const { return static_cast<E>(i_); }
        constexpr iterator& operator++() {
            ++i_;
            return *this;
        }
        constexpr bool operator==(const iterator&) const = default;

      private:
        number i_;
    };

    constexpr index_range(number first, number end) : first_(first), end_(end < first ? first : end) {}
    constexpr iterator begin() const { return iterator(first_); }
    constexpr iterator end() const { return iterator(end_); }

  private:
    number first_;
    number end_;
};

// Every index below the count, in order: for (Good g : indices(GOODS_COUNT)).
template <class E>
constexpr index_range<E> indices(E count) {
    return {0, static_cast<std::underlying_type_t<E>>(count)};
}

// The first n indices of E: for (Profession p : indices<Profession>(kProfessions)).
template <class E>
constexpr index_range<E> indices(std::underlying_type_t<E> n) {
    return {0, n};
}

// The indices from first up to, not including, end: for (Good g : indices(ORE, SPARE)).
template <class E>
constexpr index_range<E> indices(E first, E end) {
    return {static_cast<std::underlying_type_t<E>>(first), static_cast<std::underlying_type_t<E>>(end)};
}

}  // namespace kesh
