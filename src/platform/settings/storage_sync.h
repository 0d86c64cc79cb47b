// Keeping the files of the data folder: on a desktop a committed write is on disk; a browser page
// copies its files into the browser's storage after they change.
#pragma once

namespace platform {

// Called after a committed write to a file of the data folder.
void storageChanged();

}  // namespace platform
