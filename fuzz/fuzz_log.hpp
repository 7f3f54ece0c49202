#pragma once
// A log for the fuzz targets: keeps nothing, prints nothing (a fuzzer runs
// millions of inputs and most of them are meant to be refused).
#include <string>

#include "engine/platform/log.hpp"

namespace fuzz {

class QuietLog : public engine::Log {
public:
    void write(const std::string&, const std::string& message) override { lastLength = message.size(); }
    std::size_t lastLength = 0;
};

/// Stops the run with a sanitizer-style report when a property fails.
#define QM_FUZZ_CHECK(cond)                                                             \
    do {                                                                                \
        if (!(cond)) {                                                                  \
            __builtin_printf("fuzz check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            __builtin_trap();                                                           \
        }                                                                               \
    } while (0)

}  // namespace fuzz
