/*
 * Lists the menu's two fixed items and then one item per analysis command, in the order given and
 * named by the caller's function.
 */
#include "ui/model/CalculateMenu.h"

namespace ui::model {

std::vector<CalculateMenuItem> BuildCalculateMenu(const std::vector<unsigned>& analysisCommands,
                                                  const CommandNamer& nameOf)
{
    std::vector<CalculateMenuItem> items{{CalculateMenuItem::Options}, {CalculateMenuItem::DataRange}};
    // Returning here keeps a separator from ending the menu.
    if (analysisCommands.empty())
        return items;
    items.push_back({CalculateMenuItem::Separator});
    for (unsigned command : analysisCommands)
        items.push_back({CalculateMenuItem::Analysis, command, nameOf(command)});
    return items;
}

}
