// On a desktop a committed write is already on disk.
#include "platform/settings/storage_sync.h"

namespace platform {

void storageChanged() {}

}  // namespace platform
