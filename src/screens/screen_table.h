// SPDX-License-Identifier: GPL-3.0-or-later
// The table of every screen, the shell's and the game's.
#pragma once

namespace kesh {

// Gives the shell the table of screens; the program does it first thing, as does every test that enters
// a screen.
void install_screens();

}  // namespace kesh
