// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/random.h"
#include "realm/realm.h"
#include "turn/economy.h"

namespace kesh {

namespace {

// Up to this many houses the capacity is summed house by house; beyond it the sum of 1/sqrt(k) is taken
// from its expansion 2 sqrt(H) + zeta(1/2) + 1/(2 sqrt(H)) - 1/(24 H^1.5), exact to far below one
// person there, so that a huge count of houses costs no time.
constexpr Quantity kSummedHouses = 1 << 16;
constexpr double kZetaHalf = -1.4603545088095868;

// Safety net for the random moves: with sound head counts they end after a few dozen draws; only damaged
// counts could keep them going, and they must still end.
constexpr long kMaxDraws = 1L << 22;

}  // namespace

double housing_capacity(Quantity houses) {
    // The sums house by house are kept as they are first added up, in the same order, so that every
    // turn gets the very same number without adding thousands of terms again.
    static std::vector<double> sums{0.0};
    double c = 0.0;
    if (houses <= kSummedHouses) {
        const std::size_t n = static_cast<std::size_t>(std::max<Quantity>(houses, 0));
        for (std::size_t k = sums.size(); k <= n; ++k)
            sums.push_back(sums.back() + 128.0 / std::sqrt(static_cast<double>(k)));
        c = sums[n];
    } else {
        const double h = static_cast<double>(houses);
        const double root = std::sqrt(h);
        c = 128.0 * (2.0 * root + kZetaHalf + 0.5 / root - 1.0 / (24.0 * h * root));
    }
    return c < 1.0 ? 1.0 : c;
}

void housing() {
    People& people = realm_people();
    const double capacity = housing_capacity(realm_buildings().count(HOUSES));
    const Quantity p = people.population();
    if (static_cast<double>(p) < capacity) {
        people.add_capped(UNEMPLOYED, trunc_i64((capacity - static_cast<double>(p)) / 2.0));
        return;
    }
    // Too many people for the houses: every group shrinks halfway towards the capacity.
    const double f = capacity / static_cast<double>(p) / 2.0 + 0.5;
    for (Profession i : indices(PEOPLE_COUNT)) {
        people.set(i, trunc_i64(static_cast<double>(people.get(i)) * f));
        if (people.population() == 0) people.set(i, 1);
    }
}

void workshops() {
    People& people = realm_people();
    const Quantity e = people.employed();
    const Quantity w = std::max<Quantity>(realm_buildings().count(WORKSHOPS), 0);
    if (e <= w) return;

    std::array<Quantity, PEOPLE_COUNT> removed{};
    for (Profession i : indices(PEOPLE_COUNT))
        removed[static_cast<std::size_t>(i)] = people.get(i);
    const Quantity total = people.population();
    people.scale_all(static_cast<double>(w) / static_cast<double>(e));
    // Everybody sent away from a workshop becomes unemployed.
    people.set(UNEMPLOYED, sat_add(people.get(UNEMPLOYED), sat_sub(total, people.population())));
    for (Profession i : indices(PEOPLE_COUNT)) {
        auto& r = removed[static_cast<std::size_t>(i)];
        r = sat_sub(r, people.get(i));
    }

    auto move = [&](Profession from, Profession to) {
        people.set(from, sat_sub(people.get(from), 1));
        people.set(to, sat_add(people.get(to), 1));
    };
    auto any_employed = [&] {
        for (Profession i : indices<Profession>(kProfessions))
            if (people.get(i) >= 1) return true;
        return false;
    };
    auto any_removed = [&] {
        for (Profession i : indices<Profession>(kProfessions))
            if (removed[static_cast<std::size_t>(i)] > 0) return true;
        return false;
    };

    // The remainder of the scaling is settled at random.
    long draws = 0;
    while (people.employed() > w && any_employed() && draws++ < kMaxDraws) {
        const auto p = static_cast<Profession>(rng_mod(kProfessions));
        if (people.get(p) >= 1) move(p, UNEMPLOYED);
    }
    // Each person sent away can only go back to the profession they came from.
    draws = 0;
    while (people.employed() < w && any_removed() && draws++ < kMaxDraws) {
        const auto p = static_cast<Profession>(rng_mod(kProfessions));
        auto& r = removed[static_cast<std::size_t>(p)];
        if (r > 0) {
            --r;
            move(UNEMPLOYED, p);
        }
    }
}

}  // namespace kesh
