#pragma once
// A log for the fuzz targets: keeps nothing, prints nothing (a fuzzer runs
// millions of inputs and most of them are meant to be refused).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/log.hpp"

namespace fuzz {

class QuietLog : public engine::Log {
public:
    void write(const std::string& tag, const std::string& message) override {
        // QM_FUZZ_VERBOSE=1 shows the lines when a finding is replayed.
        static const bool verbose = std::getenv("QM_FUZZ_VERBOSE") != nullptr;
        if (verbose) std::fprintf(stderr, "%s: %s\n", tag.c_str(), message.c_str());
    }
};

/// Stops the run with a sanitizer-style report when a property fails.
#define QM_FUZZ_CHECK(cond)                                                                     \
    do {                                                                                        \
        if (!(cond)) {                                                                          \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (0)

}  // namespace fuzz
