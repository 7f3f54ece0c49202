#pragma once
// Integer sums that stop at the ends of int instead of overflowing: stored
// counters can hold any int a damaged or edited store gave them.
//
// ```cpp
//   #include <climits>
//   engine::saturatingAdd(INT_MAX, 100);  // INT_MAX
//   engine::saturatingAdd(INT_MIN, -50);  // INT_MIN
// ```
#include <climits>

namespace engine {

constexpr int saturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace engine
