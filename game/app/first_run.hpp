#pragma once
// First-run defaults: what a fresh installation starts with (3 normal hints,
// score 0, music and effects on, every level at 0 stars, only the anchor
// "LVL_COMPLETED0" set), written in one batch with a single flush.
//
// ```cpp
//   if (!D().store().getBool(Store_Key::IS_FIRST_TIME)) First_Run_Init();
// ```
//
// Uses the running Director's store, or the one given.

namespace engine {
class Store;
}

/// Writes every first-run key and flushes once at the end.
void First_Run_Init();
/// The same defaults written into `store` (a store opened without a running game).
void First_Run_Init(engine::Store& store);
