#pragma once
// The items of the Calculate menu for the active document: "Options...", the "Data range..." pop-up, and the
// document's analysis commands after a separator.
#include <functional>
#include <utility>
#include <vector>

#include "framework/core/CString.h"

namespace ui::model {

struct CalculateMenuItem {
    enum Kind { Options, DataRange, Separator, Analysis };
    CalculateMenuItem(Kind kind, unsigned command = 0, CString text = CString())
        : kind(kind), command(command), text(std::move(text)) {}
    Kind kind;
    unsigned command = 0;  // the analysis command of an Analysis item
    CString text;          // its menu text
    friend bool operator==(const CalculateMenuItem&, const CalculateMenuItem&) = default;
};

using CommandNamer = std::function<CString(unsigned command)>;

std::vector<CalculateMenuItem> BuildCalculateMenu(const std::vector<unsigned>& analysisCommands,
                                                  const CommandNamer& nameOf);

}
