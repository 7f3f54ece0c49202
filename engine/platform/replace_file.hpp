#pragma once
// ReplaceFile: writes a file under a temporary name in the same folder and
// renames it into place, so a reader never sees half a file and a planted
// link at the target is replaced, never written through.
//
// ```cpp
//   engine::Director& director = engine::Director::instance();
//   engine::ReplaceFile out(director.dataDir() + "/snapshot.png");
//   if (std::FILE* f = out.stream()) std::fputs("picture bytes", f);
//   if (!out.commit()) director.log().error("cannot write: " + out.error());
// ```
//
// The temporary name is "<name>.tmp-<pid>-<n>", made with O_EXCL and
// O_NOFOLLOW (never an existing file, never through a link); it is removed
// if the file is not committed.
#include <cstdio>
#include <string>

namespace engine {

class ReplaceFile {
public:
    explicit ReplaceFile(std::string path);
    ReplaceFile(const ReplaceFile&) = delete;
    ReplaceFile& operator=(const ReplaceFile&) = delete;
    ~ReplaceFile();

    /// The open temporary file, or null (see error()). Owned here: do not close it.
    std::FILE* stream() const { return file_; }
    /// Flushes, syncs and closes the temporary file, then renames it over the
    /// target. False (with error()) on any failure; the target is untouched.
    bool commit();
    const std::string& error() const { return error_; }

private:
    std::string path_;
    std::string temp_;
    std::FILE* file_ = nullptr;
    std::string error_;
};

}  // namespace engine
