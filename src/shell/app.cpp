#include "shell/app.h"

namespace kesh {

int run_program() { return 0; }

}  // namespace kesh
