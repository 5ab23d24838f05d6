// SPDX-License-Identifier: GPL-3.0-or-later
// The player's realm: dragons by stage, goods, people, buildings, army, islands and the scalars of the
// game, each a process-wide singleton with a reset used by world init, new game and the tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/indices.h"
#include "common/numbers.h"

namespace kesh {

// Goods slots, in the order of the rules, the saved record and the game menu.
enum Good : int {
    ORE = 0,
    IRON,
    WEAPONS,
    GRAIN,
    FLOUR,
    FOOD,
    FISH,
    MEAT,
    GAME,
    ROUGH_STONE,
    STONE,
    LOGS,
    WOOD,
    GOLD_ORE,
    RAW_GOLD,
    GOLD,
    RAW_MAGIC,
    MAGIC,
    SPARE,
    GOODS_COUNT
};

// Professions, then the unemployed.
enum Profession : int {
    ORE_MINERS = 0,
    SMELTERS,
    ARMOURERS,
    FARMERS,
    MILLERS,
    BAKERS,
    FISHERMEN,
    HUNTERS,
    BUTCHERS,
    COOKS,
    QUARRYMEN,
    STONECUTTERS,
    MASONS,
    WOODCUTTERS,
    CARPENTERS,
    SHIPWRIGHTS,
    GOLD_DIGGERS,
    ALCHEMISTS,
    GOLDSMITHS,
    ADEPTS,
    DRUIDS,
    MAGES,
    UNEMPLOYED,
    PEOPLE_COUNT
};
inline constexpr int kProfessions = 22;

enum BuildingType : int {
    HOUSES = 0,
    WORKSHOPS,
    CASTLE,
    TOWERS,
    PORTS,
    LIGHTHOUSES,
    LAIRS,
    DENS,
    BUILDING_COUNT
};

enum UnitType : int { KNIGHTS = 0, HEAVY_CAVALRY, THIEVES, SHIPS, SHADOWS, UNIT_COUNT };

inline constexpr int kDragonStages = 8;
inline constexpr int kIslands = 4;
inline constexpr int kSpells = 4;
inline constexpr std::size_t kNameMax = 20;

// Counters of goods or people, indexed by their own enum: the same five operations on each.
template <class E, E N>
class Counters {
  public:
    Quantity get(E i) const { return v_[static_cast<std::size_t>(i)]; }
    void set(E i, Quantity v) { v_[static_cast<std::size_t>(i)] = v; }
    // Subtracts a when the counter holds at least a (a negative a always succeeds); else -1, unchanged.
    int take(E i, Quantity a);
    // Adds a, then caps the counter at 2^33. No lower bound.
    void add_capped(E i, Quantity a);
    // Every counter becomes trunc(counter * f); f below 0 counts as 0.
    void scale_all(double f);
    static constexpr int size() { return N; }

  protected:
    std::array<Quantity, N> v_{};
};

class Goods : public Counters<Good, GOODS_COUNT> {
  public:
    // Sum of slots 0 to 17 (the spare slot 18 excluded).
    Quantity total() const;
    void reset();  // the values before the first new game
};

class People : public Counters<Profession, PEOPLE_COUNT> {
  public:
    Quantity population() const;  // all 23 counters
    Quantity employed() const;    // population minus the unemployed
    void reset();
};

struct building_row {
    Quantity count = 0;
    std::int32_t wood = 0;
    std::int32_t stone = 0;
    std::int32_t masons = 0;
};

class Buildings {
  public:
    building_row get(BuildingType i) const { return rows_[static_cast<std::size_t>(i)]; }
    // Stores only the count; for the castle it then recomputes the castle's three costs.
    void set(BuildingType i, const building_row& row);
    void set_count(BuildingType i, Quantity count);
    Quantity count(BuildingType i) const { return rows_[static_cast<std::size_t>(i)].count; }
    void scale_all(double f);
    Quantity total() const;
    // World init: costs from the buildings rules (castle: the file's multipliers times castles + 1),
    // counts as before the first new game.
    void create_from_rules();
    // Tests: set a row's costs directly.
    void set_costs(BuildingType i, std::int32_t wood, std::int32_t stone, std::int32_t masons);

  private:
    std::array<building_row, BUILDING_COUNT> rows_{};
};

struct unit_row {
    Quantity count = 0;
    std::int32_t power = 0;
    std::int32_t people = 0;
    std::int32_t weapons = 0;
    std::int32_t gold = 0;
    std::int32_t wood = 0;
    std::int32_t mercenary = 0;
    std::int32_t castle = 0;
    Quantity busy = 0;
};

class Army {
  public:
    unit_row get(UnitType i) const { return rows_[static_cast<std::size_t>(i)]; }
    // Stores only count and busy.
    void set(UnitType i, const unit_row& row);
    Quantity food_need() const;                         // units 0..3: count * people
    Quantity wages() const;                             // units 0..3: count * mercenary
    Quantity land_strength() const;                     // knights and heavy cavalry: count * power
    Quantity fleet_strength() const;                    // ships: count * power
    void create_from_rules();                           // costs from the units rules, counts and busy 0
    void set_costs(UnitType i, const unit_row& costs);  // tests: every field but count and busy

  private:
    std::array<unit_row, UNIT_COUNT> rows_{};
};

class Dragons {
  public:
    std::int32_t get(int s) const { return n_[static_cast<std::size_t>(s)]; }
    void set(int s, std::int32_t n) { n_[static_cast<std::size_t>(s)] = n; }
    int highest_stage() const;  // -1 without dragons
    int lowest_stage() const;   // -1 without dragons
    void reset();               // one egg

  private:
    std::array<std::int32_t, kDragonStages> n_{};
};

struct island_row {
    std::int32_t state = 1;  // 0 held by the realm, 1 free, 2 held by the enemy
    std::int32_t strength = 0;
    double first_factor = 1.0;
    double second_factor = 1.0;
};

class Islands {
  public:
    island_row get(int i) const { return rows_[static_cast<std::size_t>(i)]; }
    void set(int i, const island_row& row) { rows_[static_cast<std::size_t>(i)] = row; }
    void reset();

  private:
    std::array<island_row, kIslands> rows_{};
};

// Morale, always within [-1024, 1024] through its setters (a loaded game may store any value).
class Morale {
  public:
    std::int32_t get() const { return v_; }
    void set(std::int32_t v);
    void add(std::int32_t v);
    void subtract(std::int32_t v);
    double factor() const;  // morale / 4096 + 1
    void store_unclamped(std::int32_t v) { v_ = v; }

  private:
    std::int32_t v_ = 0;
};

// A turn budget: a negative value is refused (stored as 0, result -1).
class Budget {
  public:
    Quantity get() const { return v_; }
    int set(Quantity v);

  private:
    Quantity v_ = 0;
};

// A name of at most 20 characters.
class Name {
  public:
    const std::string& get() const { return s_; }
    void set(std::string_view s);

  private:
    std::string s_;
};

struct Realm {
    Dragons dragons;
    Goods goods;
    People people;
    Buildings buildings;
    Army army;
    Islands islands;

    Quantity turn = 1;
    bool peace = true;
    Morale morale;
    std::int32_t enemy_speed = 0;
    Name player_name;
    Name realm_name;
    std::array<bool, kSpells> spell_flags{};
    bool fishing_blocked = false;
    bool dragon_matured = false;
    bool dragon_growth_enabled = false;
    Budget masons_budget;
    Budget castle_budget;
    Budget shipyard_budget;
};

Realm& realm();

// Short ways to the collections.
inline Dragons& realm_dragons() {
    return realm().dragons;
}
inline Goods& realm_goods() {
    return realm().goods;
}
inline People& realm_people() {
    return realm().people;
}
inline Buildings& realm_buildings() {
    return realm().buildings;
}
inline Army& realm_army() {
    return realm().army;
}
inline Islands& realm_islands() {
    return realm().islands;
}

// Back to the values before the first new game, costs from the loaded rules (world init's creation step).
// Names are kept.
void reset_realm();

// The next turn's working values, as the end of every turn and the start-up set them: the spells are
// spent, the masons' budget is their head count, each castle trains 4, and each port with 32
// shipwrights lays down one ship.
void refill_budgets();

// Food one dragon of stage s eats per turn: trunc(sqrt(s) * 4^s) in single-precision factors.
std::int32_t dragon_food(int stage);
// The dragons' food need as the army screen shows it (accumulated with the fractions).
Quantity dragon_food_need();

// The mages' protection applied to a kill chance p (whole percent).
std::int32_t mage_protection(std::int32_t p);
int kill_random_dragon(std::int32_t p);
int kill_youngest_dragon(std::int32_t p);
int kill_eldest_dragon(std::int32_t p);
std::array<std::int32_t, kDragonStages> cull_dragons(std::int32_t p);

double tower_factor();
double lighthouse_factor();

}  // namespace kesh
