/*
 * A one-flag latch: a call without documents sets it, open documents reset it.
 */
#include "ui/model/StartMenuGate.h"

namespace ui::model {

bool StartMenuGate::ShouldShow(size_t openDocuments)
{
    if (openDocuments > 0) {
        m_shown = false;
        return false;
    }
    if (m_shown)
        return false;
    m_shown = true;
    return true;
}

}
