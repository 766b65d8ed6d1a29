#include "propgrid/core/SliderDrag.h"

namespace gx {

bool SliderDrag::Step(int position, int current)
{
    if (!m_start)
        m_start = current;
    return position != current;
}

bool SliderDrag::End(int position)
{
    // A move that was never begun (an end with no step before it) changed nothing.
    const bool changed = m_start && position != *m_start;
    m_start.reset();
    return changed;
}

}
