// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of a redraw: what one drawing put on the window (blits, text renders, clip changes,
// flips), recorded through the linker's --wrap and replayed bare.
#pragma once

#include <memory>

namespace bench {

struct Recording;
struct RecordingDeleter {
    void operator()(Recording* r) const;
};
using recording_ptr = std::unique_ptr<Recording, RecordingDeleter>;

// Records every wrapped call until stop_recording().
void start_recording();
recording_ptr stop_recording();
// Replays the calls with SDL's and SDL_ttf's own functions; the seconds it took.
double replay(const Recording& r);

// While collecting, every opened font is remembered; release_collected()
// frees them.
void start_collecting();
void release_collected();

}  // namespace bench
