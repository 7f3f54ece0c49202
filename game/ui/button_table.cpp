/*
 * Table order settles a tap: where buttons overlap, the earliest enabled row wins, and
 * Table_Buttons keeps that order without asking enabled.
 */
#include "game/ui/button_table.hpp"

#include "game/ui/button_hit.hpp"

bool Run_First_Hit(const Button_Table& table, engine::Vec2 point) {
    for (const Button_Row& row : table) {
        if (!row.button || !Is_Hit(row.button, point)) continue;
        // Asked only for a row the point has hit.
        if (row.enabled && !row.enabled()) continue;
        row.action();
        return true;
    }
    return false;
}

std::vector<const engine::Node*> Table_Buttons(const Button_Table& table) {
    std::vector<const engine::Node*> buttons;
    buttons.reserve(table.size());
    for (const Button_Row& row : table)
        if (row.button) buttons.push_back(row.button);
    return buttons;
}
