#pragma once
// The progress file: the player's progress as a short text, to take it to
// another browser, device or the desktop game and read it back there.
//
// ```cpp
//   engine::Store& store = D().store();
//   std::string text = Write_Progress_File(store);  // export
//   Progress_Read got = Read_Progress_File(text);    // import: check first
//   if (!got.ok) return 1;                           // got.error says why; nothing changed
//   std::string ask = "Replace " + Describe_Progress(store) + " with " + Describe_Progress(got.values) + "?";
//   Apply_Progress(store, got);                      // once the player agrees to `ask`
// ```
//
// Version 1, plain text, one "KEY VALUE" line per value:
//   Quillmere progress 1
//   SCORE 400
//   DEFAULT_LEVEL 4
//   LVL_COMPLETED1 1        (levels 1..50 completed; absent: not completed)
//   LVL_STAR1 3             (levels 1..50, best stars 1..3; absent: 0)
//   check 1a2b3c4d          (CRC-32 of the lines above, each ended by "\n")
// Carriage returns before a newline are ignored, so a file that travelled
// through another system's line endings still reads. Hints are never
// carried: the check only catches damage, anyone can write a file, and
// hints are what a forged file would mint. The music switches stay the
// device's own. A file that is damaged, of another kind or from a newer
// version is refused with a reason, and nothing is changed.
#include <map>
#include <string>

namespace engine {
class Store;
}

inline constexpr int PROGRESS_FILE_VERSION = 1;
/// A file larger than this is not one of ours (a full one is about 1.3 KB).
inline constexpr std::size_t PROGRESS_FILE_MAX_BYTES = 16 * 1024;

struct Progress_Read {
    bool ok = false;
    std::string error;                  ///< one sentence for the player when !ok
    std::map<std::string, int> values;  ///< every carried key, absent ones as 0
};

/// The progress held in `store`, as a version-1 file.
std::string Write_Progress_File(const engine::Store& store);

/// Checks and reads a progress file; never throws, whatever the bytes.
Progress_Read Read_Progress_File(const std::string& text);

/// "score 400, 3 levels completed, 7 stars": what a file or a store holds.
std::string Describe_Progress(const std::map<std::string, int>& values);
/// The same for what `store` holds now.
std::string Describe_Progress(const engine::Store& store);

/// Replaces the store's progress with the file's and flushes (one commit).
/// A store that never ran gets the first-run defaults first, so the next
/// launch keeps the imported values. Hints and music stay as they were.
/// False when the flush could not reach the file.
bool Apply_Progress(engine::Store& store, const Progress_Read& file);
