#pragma once
// The POSIX file store (file_store.cpp) is shared by the platforms whose files are POSIX
// files; what differs is whether a written file is already where it lasts. Each platform
// implements this.
namespace engine {

// Called after the store replaced or moved a file. The desktop's files are on disk already;
// a browser's folder lives in memory and is flushed to the page's database from here.
void FileStoreChanged();

}  // namespace engine
