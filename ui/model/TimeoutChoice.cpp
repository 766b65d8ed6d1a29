/*
 * Maps a stored time-out to an index into the ascending choice table.
 */
#include "ui/model/TimeoutChoice.h"

#include <algorithm>

namespace ui::model {

int ChooseTimeout(long long storedMilliseconds)
{
    const long long wanted = std::clamp<long long>(storedMilliseconds, kTimeoutChoices.front().milliseconds,
                                                   kTimeoutChoices.back().milliseconds);
    for (size_t i = 0; i < kTimeoutChoices.size(); ++i)
        if (kTimeoutChoices[i].milliseconds >= wanted)
            return static_cast<int>(i);
    // Not reached: after clamping, the last choice matches at the latest.
    return 0;
}

}
