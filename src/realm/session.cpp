// SPDX-License-Identifier: GPL-3.0-or-later
#include "realm/session.h"

namespace kesh {

namespace {
// Keeps the program's one Session; a reset assigns over it, so references stay valid.
Session g_session;
}

Session& session() { return g_session; }

void reset_session() { g_session = Session{}; }

}  // namespace kesh
