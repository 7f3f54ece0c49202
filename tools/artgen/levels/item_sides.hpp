#pragma once
// The size the placement tool gave each item (its longest side in pixels
// of the design frame). Written by tools/place_items next to the level
// catalogue; the generator draws the item images at these sizes.
//
//   Item_Side(7, 3);   // 52
/// Longest side of item k (1..10) of a level (1..50); 0 outside.
int Item_Side(int level, int k);
