#pragma once
// Handing freed memory back to the system.
//
//   engine::keepHeapReturnable();   // once, at start, before the first picture
//   engine::returnFreedMemory();    // after letting go of a screen's pictures
//
// The C library keeps what a program frees for its next allocations. Left
// to itself it also learns from each large block freed to keep the next
// ones of that size in its heap, so the pictures of a screen left behind
// (a few MB each, decoded on several threads) stay resident for good, and
// the resident size creeps with every level. keepHeapReturnable() fixes the
// sizes from which blocks are mapped on their own (and so unmapped when
// freed) and above which the heap's free top is given back;
// returnFreedMemory() gives back the free pages inside the heaps too.
// Both do nothing where the C library has no such controls (the browser).
namespace engine {

/// Blocks from this size up are mapped on their own and unmapped when
/// freed (bytes; the C library's own starting value, held fixed).
inline constexpr int kOwnMappingBytes = 128 * 1024;

void keepHeapReturnable();

/// Gives the free pages of every heap back: 0.4-0.7 ms in a game of
/// 160 MB at 2560x1600. Call it where a frame may take that.
void returnFreedMemory();

}  // namespace engine
