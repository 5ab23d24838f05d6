// The program: start-up, main loop and shutdown.
#pragma once

namespace kesh {

// 0 after a normal end, -1 when the start-up failed.
int run_program();

}  // namespace kesh
