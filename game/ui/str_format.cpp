/*
 * Formats through a fixed 512-byte stack buffer, then returns a std::string copy.
 */
#include "game/ui/str_format.hpp"

#include <cstdarg>
#include <cstdio>

std::string Str_Format(const char* fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}
