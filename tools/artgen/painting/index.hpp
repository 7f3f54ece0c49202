#pragma once
// The drawing code counts pixels, levels and items with int; containers
// count with size_t. One spelling for the step between them.
#include <cstddef>

/// The container position of a counter that is never negative.
constexpr std::size_t Idx(int i) { return static_cast<std::size_t>(i); }
/// The position of pixel (x, y) in rows of `row` elements.
constexpr std::size_t Idx(int x, int y, int row) { return Idx(y) * Idx(row) + Idx(x); }
