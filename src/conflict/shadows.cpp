// SPDX-License-Identifier: GPL-3.0-or-later
// The enemy's shadows spread fear or hunt the eldest dragon; the realm's own shadows only defend, and
// nobody loses any in these contests.
#include "common/random.h"
#include "conflict/contest.h"
#include "conflict/resolutions.h"
#include "realm/realm.h"

namespace kesh {

namespace {

constexpr int kCandleLight = 3;  // spell flag: the realm's shadows defend stronger
constexpr std::int32_t kFearMorale = 128;
constexpr std::int32_t kHuntChance = 50;

void resolve_one(const kesh_action& act, const unit_row& shadows, news_records& out) {
    if (act.kind != SHA_FEA && act.kind != SHA_DRA) return;  // anything else: no effect, no report
    Realm& r = realm();
    const Quantity a = act.strength;
    Quantity b = sat_mul(sat_sub(shadows.count, shadows.busy), shadows.power);
    if (r.spell_flags[kCandleLight]) b = trunc_i64(to_d(b) * f32(1.64));

    bool success = a != 0;
    if (a != 0 && b != 0) {
        const double ad = to_d(a), bd = to_d(b);
        const std::int64_t c = act.kind == SHA_FEA ? trunc_i64(quotient(100.0 * ad, bd + ad))
                                                   : trunc_i64(quotient(100.0 * ad, 16.0 * bd + 4.0 * ad));
        success = chance_roll(c);
    }

    Quantity extra = 0;
    if (success && act.kind == SHA_FEA) {
        r.morale.subtract(kFearMorale);
        extra = 1;
    } else if (success) {
        extra = kill_eldest_dragon(kHuntChance) >= 0 ? 1 : 0;
    }
    // Only the enemy sends shadows; the report carries no losses.
    out.push_back(news_record{kActionKindTable[act.kind].report_key, 1, success, {extra}});
}

}  // namespace

void resolve_shadows(news_records& out) {
    Realm& r = realm();
    const unit_row shadows = r.army.get(SHADOWS);
    auto& queue = action_queue_of(SHADOW_QUEUE);
    while (!queue.empty()) {
        r.peace = false;  // any resolved deed ends the peace
        const kesh_action act = queue.front();
        queue.pop_front();
        resolve_one(act, shadows, out);
    }
    // Nothing to reset: the shadows' row is only read.
}

}  // namespace kesh
