// SPDX-License-Identifier: GPL-3.0-or-later
// The mages' chance, rolled by spells and counted for the actions screen.
#pragma once

namespace kesh {

// c = 2048 * M / (20.48 * M + P); one draw r = rand() % 100 succeeds when r < c.
bool mages_roll();

// Rolls 100 times and stores the successes in session().mage_success_estimate.
void recount_mages();

}  // namespace kesh
