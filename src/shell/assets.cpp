#include "shell/assets.h"

namespace kesh {

namespace {
Assets g_assets;
}

Assets& assets() {
    return g_assets;
}

}  // namespace kesh
