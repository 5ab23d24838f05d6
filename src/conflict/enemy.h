// SPDX-License-Identifier: GPL-3.0-or-later
// The hostile realm: a handful of numbers pulled toward a base size, and its fleet. Every field is
// written through a setter that keeps it in range (negative values become 0, a committed number never
// exceeds its total).
#pragma once

#include <array>
#include <cstdint>

#include "common/numbers.h"

namespace kesh {

inline constexpr int kResourceWeights = 18;
// Every resource weight at program start: the wealth is split evenly.
inline constexpr std::int32_t kStartResourceWeight = 1024;
inline constexpr int kEnemyBlockSize = 30;

class EnemyRealm {
public:
    Quantity might() const { return might_; }
    Quantity populace() const { return populace_; }
    Quantity army() const { return army_; }
    Quantity army_committed() const { return army_committed_; }
    Quantity thieves() const { return thieves_; }
    Quantity thieves_committed() const { return thieves_committed_; }
    Quantity wealth() const { return wealth_; }
    double rider_share() const { return rider_share_; }
    std::int32_t resource_weight(int k) const { return weights_[static_cast<std::size_t>(k)]; }

    void set_might(Quantity v);
    void set_populace(Quantity v);
    void set_army(Quantity v);  // also pulls army_committed down to the new total
    void set_army_committed(Quantity v);
    void set_thieves(Quantity v);
    void set_thieves_committed(Quantity v);
    void set_wealth(Quantity v);
    void set_rider_share(double v);
    void set_resource_weight(int k, std::int32_t v);

    // The enemy's stock of goods kind k: trunc(wealth * (w_k / W)).
    Quantity stock(int k) const;

    void reset();  // program-start values

private:
    Quantity might_ = 0, populace_ = 0, army_ = 0, army_committed_ = 0, thieves_ = 0, thieves_committed_ = 0,
             wealth_ = 0;
    double rider_share_ = 0.5;
    std::array<std::int32_t, kResourceWeights> weights_ = [] {
        std::array<std::int32_t, kResourceWeights> w{};
        w.fill(kStartResourceWeight);
        return w;
    }();
};

class EnemyFleet {
public:
    Quantity ships() const { return ships_; }
    Quantity ships_committed() const { return ships_committed_; }
    double ship_strength() const { return ship_strength_; }
    void set_ships(Quantity v);
    void set_ships_committed(Quantity v);
    void set_ship_strength(double v);
    void reset();

private:
    Quantity ships_ = 0, ships_committed_ = 0;
    double ship_strength_ = 1.0;
};

EnemyRealm& enemy_realm();
EnemyFleet& enemy_fleet();

// Set-up of a new game from the enemy's speed s and resources e (each 0..7).
void enemy_new_game(std::int32_t s, std::int32_t e);

// The thirty values of the opponents' block of the saved state (peace first), and their restore.
std::array<std::int64_t, kEnemyBlockSize> enemy_save_block();
void enemy_restore_block(const std::array<std::int64_t, kEnemyBlockSize>& block);

}  // namespace kesh
