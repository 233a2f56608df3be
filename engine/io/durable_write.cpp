#include "engine/io/durable_write.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void NoteDurableWrite() {
#ifdef __EMSCRIPTEN__
    // The page's script owns the storage (it mounted it before the game started).
    EM_ASM({
        if (Module.sbStorageChanged) Module.sbStorageChanged();
    });
#endif
}

}  // namespace engine
