#pragma once
// The choices of the bus time-out dialog and which of them a stored time-out selects.
#include <array>

namespace ui::model {

struct TimeoutChoice {
    const wchar_t* text;
    unsigned milliseconds;
};

inline constexpr std::array<TimeoutChoice, 4> kTimeoutChoices{{
    {L"1 s", 1000},
    {L"10 s", 10000},
    {L"100 s", 100000},
    {L"1000 s", 1000000},
}};

// The first choice of at least the stored value, after clamping it to the choices' range.
int ChooseTimeout(long long storedMilliseconds);

}
