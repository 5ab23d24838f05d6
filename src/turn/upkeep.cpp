// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <array>

#include "realm/realm.h"
#include "turn/economy.h"

namespace kesh {

namespace {

// When gold or food runs short, the types later in this order bear the shortage.
constexpr auto kUpkeepOrder = std::to_array<UnitType>({HEAVY_CAVALRY, KNIGHTS, SHIPS, THIEVES});
static_assert(kUpkeepOrder.size() == 4);  // every unit type but the shadows

// Dragons of stages 1 to 3 live in lairs, 4 to 7 in dens; the higher stages take the places first.
bool house_dragons(int top, int bottom, Quantity places) {
    Dragons& d = realm_dragons();
    places = std::max<Quantity>(places, 0);
    bool died = false;
    Quantity c = 0;
    for (int s = top; s >= bottom; --s) {
        c += d.get(s);
        if (c > places) {
            Quantity lost = std::min<Quantity>(c - places, d.get(s));
            d.set(s, static_cast<std::int32_t>(d.get(s) - lost));
            c = places;
            died = true;
        }
    }
    return died;
}

}  // namespace

bool army_wages() {
    Army& army = realm_army();
    Goods& goods = realm_goods();
    bool deserted = false;
    for (UnitType u : kUpkeepOrder) {
        unit_row row = army.get(u);
        Quantity wage = sat_mul(row.count, row.mercenary);
        // Nothing to pay (no units, or a wage of 0 per head) is never short of gold, not even of the
        // negative gold an edited savegame can hold.
        if (wage == 0) continue;
        if (goods.take(GOLD, wage) == 0) continue;

        // The gold left pays whom it can.
        Quantity paid = row.mercenary > 0 ? goods.get(GOLD) / row.mercenary : row.count;
        paid = std::clamp<Quantity>(paid, 0, std::max<Quantity>(row.count, 0));
        Quantity unpaid = row.count - paid;
        goods.set(GOLD, 0);

        double share = 1.0 - (realm().morale.get() + 800.0) / 2000.0;
        Quantity deserters = trunc_i64(share * static_cast<double>(unpaid));
        // At least one soldier leaves whenever the gold falls short; a share below zero (a loaded morale
        // above 1200) must not bring soldiers in, and a share above one (morale below -800) cannot take
        // more soldiers than there are.
        if (deserters <= 0) deserters = 1;
        deserters = std::min(deserters, std::max<Quantity>(row.count, 0));
        row.count -= deserters;
        army.set(u, row);
        deserted = true;
    }
    return deserted;
}

bool dragons_food_and_room() {
    Dragons& d = realm_dragons();
    Goods& goods = realm_goods();
    bool died = false;
    for (int s = kDragonStages - 1; s >= 0; --s) {
        const Quantity n = std::max<std::int32_t>(d.get(s), 0);
        const Quantity need = dragon_food(s);
        if (n == 0 || need <= 0) continue;  // eggs need nothing and never starve
        // Dragon by dragon: each one eats its share while the food lasts.
        Quantity food = goods.get(FOOD);
        Quantity fed = food < need ? 0 : std::min(n, food / need);
        goods.set(FOOD, food - fed * need);
        if (fed < n) {
            d.set(s, static_cast<std::int32_t>(fed));
            died = true;
        }
    }
    if (house_dragons(3, 1, realm_buildings().count(LAIRS))) died = true;
    if (house_dragons(7, 4, realm_buildings().count(DENS))) died = true;
    return died;
}

bool army_food() {
    Army& army = realm_army();
    Goods& goods = realm_goods();
    bool starved = false;
    for (UnitType u : kUpkeepOrder) {
        unit_row row = army.get(u);
        Quantity need = sat_mul(row.count, row.people);
        // Units that eat nothing never starve, and leave the food as it is, even below zero.
        if (need == 0) continue;
        if (goods.take(FOOD, need) == 0) continue;
        // The units that can be fed survive.
        const Quantity before = row.count;
        if (row.people > 0) {
            Quantity fed = std::max<Quantity>(goods.get(FOOD), 0) / row.people;
            row.count = std::min(row.count, fed);
        }
        goods.set(FOOD, 0);
        army.set(u, row);
        if (row.count < before) starved = true;
    }
    return starved;
}

}  // namespace kesh
