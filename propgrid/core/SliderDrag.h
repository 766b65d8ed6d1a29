#pragma once
// The slider editor's record of where a move of its bar began, so that a move that ends where it began tells
// nobody of a change. The bar reports each step of a move, then the end of the move.
#include <optional>

#include "propgrid/TgxApi.h"

namespace gx {

class TGX_API SliderDrag {
public:
    // A step of the bar to position while the value reads current: whether the value is to be written (it
    // differs from the bar). The first step of a move records the value it began from.
    bool Step(int position, int current);
    // The end of a move with the bar at position: whether a change is to be told. The next step begins anew.
    bool End(int position);
    // Forgets a move that never ended (the editor is bound to another row).
    void Reset() { m_start.reset(); }
    bool Moving() const { return m_start.has_value(); }

private:
    std::optional<int> m_start;
};

}
