#pragma once
// The command-line options and exit codes of the desktop program, as data:
// each option's row says what it is called, what it does and how its value
// is read and where it goes (option_readers.hpp). Parse_Options walks the
// rows, --help prints them and the build writes the man page from them
// (packaging/make_manpage.cpp), so the three cannot drift apart: a new
// option is one row.
//
// ```cpp
//   for (const Option_Info& o : Option_Table()) std::puts(o.name);
//   const Option_Info* size = Find_Option("--size");  // size->value == "WxH"
//   if (size) std::puts(size->value);
// ```
#include <span>
#include <string_view>

#include "game/desktop/option_readers.hpp"

struct Option_Info {
    const char* name;    ///< "--size"
    const char* value;   ///< the value's placeholder ("WxH"); nullptr for a flag
    const char* text;    ///< what it does, plain text, for --help and the man page
    Option_Reader read;  ///< takes the value (empty for a flag) into Launch_Options
};

/// Options that go only together, or never: broken when `option` is given
/// and `other` is too (`together` false) or is not (`together` true).
struct Option_Rule {
    const char* option;
    const char* other;
    bool together;
    const char* error;  ///< the line the program stops with
};

struct Exit_Code_Info {
    int code;
    const char* text;
};

/// Every option, in the order --help and the man page list them.
std::span<const Option_Info> Option_Table();

/// The rules between options, in the order they are checked.
std::span<const Option_Rule> Option_Rules();

/// Every exit status the program ends with.
std::span<const Exit_Code_Info> Exit_Code_Table();

/// The row of `name` ("--size"), nullptr for an unknown name.
const Option_Info* Find_Option(std::string_view name);
