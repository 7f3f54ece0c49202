// Writes the man page from its template and the program's option table: the
// template's lines "%OPTIONS%" and "%EXIT_STATUS%" become the options and
// the exit codes, the rest is copied as it is.
//   make_manpage quillmere.6.in quillmere.6
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "game/desktop/option_table.hpp"

namespace {

// Plain text as roff: backslashes and hyphens escaped, a leading dot or
// quote kept from reading as a request.
std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

std::string Options() {
    std::string out;
    for (const Option_Info& o : Option_Table()) {
        out += ".TP\n";
        if (o.value)
            out += ".BI " + Roff(o.name) + " \" " + Roff(o.value) + "\"\n";
        else
            out += ".B " + Roff(o.name) + "\n";
        out += Roff(o.text) + ".\n";
    }
    return out;
}

std::string Exit_Status() {
    std::string out;
    for (const Exit_Code_Info& e : Exit_Code_Table())
        out += ".TP\n.B " + std::to_string(e.code) + "\n" + Roff(e.text) + ".\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_manpage TEMPLATE OUT\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "make_manpage: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream page;
    int filled = 0;
    for (std::string line; std::getline(in, line);) {
        if (line == "%OPTIONS%") {
            page << Options();
            ++filled;
        } else if (line == "%EXIT_STATUS%") {
            page << Exit_Status();
            ++filled;
        } else {
            page << line << '\n';
        }
    }
    if (filled != 2) {
        std::fprintf(stderr, "make_manpage: %s lacks a %%OPTIONS%% or %%EXIT_STATUS%% line\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2]);
    out << page.str();
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_manpage: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
