#pragma once
// Plain files: the few file operations the store and its inspection share,
// made safe for a data folder where anything may stand at a file's name.
//
// ```cpp
//   const std::string path = "/tmp/app-data/store.sqlite";
//   const std::string bad = engine::files::badEntry(path, true);   // "" or "a FIFO", ...
//   char head[100];
//   std::size_t got = 0;
//   std::string why;
//   if (bad.empty() && engine::files::readHead(path, head, sizeof head, got, why)) return static_cast<int>(got);
// ```
//
// Nothing here follows a name into a FIFO or a device or waits on one;
// failures come back as false with the system's reason in words. POSIX only
// (the browser's file system included); no SQLite, no logging.
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace engine::files {

/// Something (of any kind, a dead link included) stands at `p`.
bool exists(const std::string& p);

/// "a folder", "a FIFO", "a device", ... for an entry that is not a regular file.
const char* kindOf(mode_t mode);

/// Why the entry at `p` must not be opened ("" when it is a regular file or
/// absent). A link is followed only where `linkAllowed`: the store itself may
/// be a link to a file elsewhere, its side files may not.
std::string badEntry(const std::string& p, bool linkAllowed);

/// The last part of `p` ("store.sqlite"), as log lines name files.
std::string fileName(const std::string& p);

/// Makes renames and new names in `dir` survive a power cut.
void syncFolder(const std::string& dir);

/// Reads up to `size` first bytes of a regular file into `head` (`got` of
/// them) without following it into a FIFO or a device and without ever
/// waiting; false with the reason otherwise.
bool readHead(const std::string& path, char* head, std::size_t size, std::size_t& got, std::string& why);

/// Copies a regular file byte for byte to `to`, which must not exist yet
/// (made with O_EXCL); false with the reason.
bool copyFile(const std::string& from, const std::string& to, std::string& why);

/// Puts the finished file `from` at `to` only when nothing stands there, so
/// `to` is whole or absent. A link does both at once; a file system without
/// links (the browser's) gets a rename after a look, which is as good there:
/// one page is the only writer of its folder. False with errno set.
bool placeWhole(const std::string& from, const std::string& to);

}  // namespace engine::files
