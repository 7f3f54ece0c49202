/*
 * Copies the player's progress out of a data folder or into it, in place of running the game. The
 * entry point takes the folder's lock, opens the store and hands it to either the export or the
 * import. Import reads and checks the whole input before it asks for consent, and changes the
 * store only as its last step. Messages go to the error stream, which keeps the output stream free
 * for the progress text.
 */
#include "game/desktop/progress_command.hpp"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "engine/platform/log.hpp"
#include "engine/platform/replace_file.hpp"
#include "engine/store/data_lock.hpp"
#include "engine/store/store.hpp"
#include "game/app/progress_file.hpp"
#include "game/app/store_keys.hpp"

namespace {

/// The whole of `path` ("-": standard input), at most one byte past the limit
/// so a huge file is refused without being read into memory.
bool Read_Small_File(const std::string& path, std::istream& in, std::string& text, std::string& why) {
    std::ifstream file;
    std::istream* from = &in;
    if (path != "-") {
        file.open(path, std::ios::binary);
        if (!file) {
            why = "cannot read " + path;
            return false;
        }
        from = &file;
    }
    text.clear();
    // Reading with get keeps blanks and line ends as they are. With a limit of N bytes, a file of
    // N gives N characters and a longer one gives N + 1, which shows that it is too big.
    char ch;
    while (text.size() <= PROGRESS_FILE_MAX_BYTES && from->get(ch)) text += ch;
    return true;
}

int Export(const Launch_Options& o, engine::Store& store, std::ostream& out, std::ostream& err) {
    // The flag is read as "the game has run here": false means there is nothing to export.
    if (!store.getBool(Store_Key::IS_FIRST_TIME)) {
        err << "quillmere: no progress in " << o.Data_Dir << " yet (the game has not run with it); nothing written\n";
        return 1;
    }
    const std::string text = Write_Progress_File(store);
    if (o.Export_Progress == "-") {
        out << text;
        return 0;
    }
    engine::ReplaceFile file(o.Export_Progress);
    // A null stream only skips the write; the result of commit() decides between success and the
    // error message.
    if (std::FILE* f = file.stream()) std::fputs(text.c_str(), f);
    if (!file.commit()) {
        err << "quillmere: cannot write " << o.Export_Progress << ": " << file.error() << "\n";
        return 1;
    }
    err << "quillmere: progress (" << Describe_Progress(store) << ") written to " << o.Export_Progress << "\n";
    return 0;
}

int Import(const Launch_Options& o, engine::Store& store, std::istream& in, std::ostream& err) {
    std::string text, why;
    if (!Read_Small_File(o.Import_Progress, in, text, why)) {
        err << "quillmere: " << why << "; nothing was changed\n";
        return 1;
    }
    const Progress_Read file = Read_Progress_File(text);
    if (!file.ok) {
        err << "quillmere: " << o.Import_Progress << ": " << file.error << "\n";
        return 1;
    }
    err << "quillmere: the progress in " << o.Data_Dir << " (" << Describe_Progress(store)
        << ") is to be replaced with the file's (" << Describe_Progress(file.values) << "); hints stay as they are.\n";
    if (!o.Assume_Yes) {
        // The progress text was read from the same stream the answer would come from, so there is
        // nothing left to ask.
        if (o.Import_Progress == "-") {
            err << "quillmere: the file came on the standard input, so give --yes to confirm; nothing was changed\n";
            return 1;
        }
        err << "Replace it? [y/N] " << std::flush;
        // At the end of input the answer stays empty and counts as a no, which ends with 0 because
        // declining is not a failure.
        std::string answer;
        std::getline(in, answer);
        if (answer != "y" && answer != "Y" && answer != "yes") {
            err << "quillmere: nothing was changed\n";
            return 0;
        }
    }
    if (!Apply_Progress(store, file)) {
        err << "quillmere: the progress could not be saved in " << o.Data_Dir << "; nothing was changed\n";
        return 1;
    }
    err << "quillmere: progress imported (" << Describe_Progress(store) << ")\n";
    return 0;
}

}  // namespace

bool Wants_Progress_Command(const Launch_Options& o) {
    return !o.Export_Progress.empty() || !o.Import_Progress.empty();
}

int Run_Progress_Command(const Launch_Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
    engine::StderrLog log;
    engine::DataLock lock;
    // Any other result of take goes on. The lock is declared before the store, so it is destroyed
    // after it and covers the store's whole life.
    if (lock.take(o.Data_Dir, log) == engine::DataLock::Result::HeldElsewhere) return engine::kExitAlreadyRunning;
    std::unique_ptr<engine::Store> store = engine::Store::open(o.Data_Dir, log);
    // Export runs if both paths are set.
    return o.Export_Progress.empty() ? Import(o, *store, in, err) : Export(o, *store, out, err);
}
