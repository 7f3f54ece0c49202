#pragma once
// Placing a level's items in its scene: candidate spots on the scene's
// surfaces (an item's bottom on a shelf board, a table top, a strip of
// sand), sized by the surface's depth, each scored on the picture painted
// without the items:
//  - busyness: edge density in a ring around the item's box against the
//    median of the candidates (a busy ring hides, a plain one gives away);
//  - colour: the item's mean colour against the ring's mean colour;
//  - spread: distance to the level's other items, so the ten cover the picture;
//  - reach: inside the play area, off the header's and footer's edges.
// The best spot wins, item by item; the no-overlap rule on every screen
// holds throughout. Authored items keep their positions.
//
//   Scene_Placement p = Place_In_Scene(7, 1931);
//   p.Positions[2].X;  p.Sides[2];
#include <string>
#include <vector>

#include "tools/place_items/placement.hpp"

struct Scene_Placement {
    std::vector<Placed_Position> Positions;  // item order
    std::vector<int> Sides;                  // longest side of each item image
    std::vector<std::string> Problems;
};

Scene_Placement Place_In_Scene(int level, unsigned seed);
