#pragma once
// No exception leaves the bus library: every entry point runs its body through NoThrow, which turns any
// exception (an allocation failure, above all) into the entry point's failure result.
#include <utility>

namespace lib488 {

template <typename Result, typename Body>
Result NoThrow(Result failure, Body&& body) noexcept
{
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return failure;
    }
}

template <typename Body>
void NoThrowDo(Body&& body) noexcept
{
    try {
        std::forward<Body>(body)();
    } catch (...) {
    }
}

}
