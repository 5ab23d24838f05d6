// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "realm/realm.h"
#include "turn/economy.h"

namespace kesh {

namespace {

// One processing step: as much of the input as the workers can handle becomes output.
void process(Good input, Good output, Quantity capacity) {
    Goods& g = realm_goods();
    Quantity x = std::min(g.get(input), capacity);
    if (g.take(input, x) == 0) g.add_capped(output, x);
}

Quantity workers(Profession profession) {
    return realm_people().get(profession);
}

}  // namespace

void raw_production() {
    Goods& g = realm_goods();
    Realm& r = realm();
    g.add_capped(ORE, workers(ORE_MINERS));
    g.add_capped(GRAIN, workers(FARMERS));
    if (!r.fishing_blocked) g.add_capped(FISH, workers(FISHERMEN));
    r.fishing_blocked = false;
    g.add_capped(GAME, workers(HUNTERS));
    g.add_capped(ROUGH_STONE, workers(QUARRYMEN));
    g.add_capped(LOGS, workers(WOODCUTTERS));
    g.add_capped(GOLD_ORE, sat_mul(32, workers(GOLD_DIGGERS)));
    g.add_capped(RAW_MAGIC, workers(ADEPTS));
}

void first_processing() {
    Goods& g = realm_goods();
    process(ORE, IRON, workers(SMELTERS));
    process(GRAIN, FLOUR, workers(MILLERS));

    // Butchers first even out fish and game, then take both equally, the odd unit from the game.
    Quantity fish = g.get(FISH);
    Quantity game = g.get(GAME);
    Quantity t = std::min(sat_add(fish, game), workers(BUTCHERS));
    Quantity d = sat_sub(fish, game);
    Good surplus = d >= 0 ? FISH : GAME;
    Quantity e = std::min(d >= 0 ? d : sat_sub(0, d), t);
    if (g.take(surplus, e) == 0) g.add_capped(MEAT, e);
    Quantity rest = sat_sub(t, e);
    Quantity half = rest / 2;
    if (g.take(FISH, half) == 0) g.add_capped(MEAT, half);
    if (g.take(GAME, rest - half) == 0) g.add_capped(MEAT, rest - half);

    process(ROUGH_STONE, STONE, workers(STONECUTTERS));
    process(LOGS, WOOD, workers(CARPENTERS));

    // Alchemists handle 32 each and yield half of it.
    Quantity x = std::min(g.get(GOLD_ORE), sat_mul(32, workers(ALCHEMISTS)));
    if (g.take(GOLD_ORE, x) == 0) g.add_capped(RAW_GOLD, x / 2);

    process(RAW_MAGIC, MAGIC, workers(DRUIDS));
}

void second_processing() {
    process(IRON, WEAPONS, workers(ARMOURERS));
    process(FLOUR, FOOD, workers(BAKERS));
    process(MEAT, FOOD, workers(COOKS));
    process(RAW_GOLD, GOLD, sat_mul(16, workers(GOLDSMITHS)));
}

}  // namespace kesh
