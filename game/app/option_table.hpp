#pragma once
// The command-line options and exit codes of the desktop program, as data:
// the parser knows the options from it, --help prints it and the build
// writes the man page from it (packaging/make_manpage.cpp), so the three
// cannot drift apart. A new option is one row here plus its branch in
// Parse_Options.
//
//   for (const Option_Info& o : Option_Table()) std::puts(o.name);
//   const Option_Info* size = Find_Option("--size");  // size->value == "WxH"
#include <span>
#include <string_view>

struct Option_Info {
    const char* name;   ///< "--size"
    const char* value;  ///< the value's placeholder ("WxH"); nullptr for a flag
    const char* text;   ///< what it does, plain text, for --help and the man page
};

struct Exit_Code_Info {
    int code;
    const char* text;
};

/// Every option, in the order --help and the man page list them.
std::span<const Option_Info> Option_Table();

/// Every exit status the program ends with.
std::span<const Exit_Code_Info> Exit_Code_Table();

/// The row of `name` ("--size"), nullptr for an unknown name.
const Option_Info* Find_Option(std::string_view name);
