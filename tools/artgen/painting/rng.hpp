#pragma once
// A tiny seeded random source for the backgrounds. Its own arithmetic, so
// the pictures come out the same on every compiler and library.
//
//   Bg_Rng r(Bg_Seed(level, 3));  r.Range(10, 20);  r.Chance(0.3);
#include <cstdint>

/// A seed for one level and one purpose (painting, decoys...).
constexpr uint64_t Bg_Seed(int level, int purpose) {
    return uint64_t{0x51A7E5} * 1000003 + static_cast<uint64_t>(level) * 7919 + static_cast<uint64_t>(purpose) * 104729;
}

class Bg_Rng {
public:
    explicit Bg_Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    /// Uniform integer in [lo, hi].
    int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }
    bool Chance(double p) { return Unit() < p; }

private:
    uint64_t state_;
};
