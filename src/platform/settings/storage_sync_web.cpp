// The page mounts the data folder on the browser's IndexedDB and copies it there on request
// (the shell's satsferrySyncStorage, which runs one copy at a time); a page without it, as the
// Node.js verifier, keeps its files in memory only.
#include <emscripten/emscripten.h>

#include "platform/settings/storage_sync.h"

namespace platform {

namespace {

// clang-format off
EM_JS(void, requestStorageSync, (), {
  if (Module.satsferrySyncStorage) Module.satsferrySyncStorage();
});
// clang-format on

}  // namespace

void storageChanged() {
  requestStorageSync();
}

}  // namespace platform
