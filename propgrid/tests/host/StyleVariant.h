#pragma once
// Which of the two builds of the window tests this is: with the common-controls manifest (visual styles in
// force) or without one (the classic drawing). It names their screenshots apart.
#ifdef TGX_THEMED_TESTS
inline constexpr const wchar_t* kVariant = L"themed";
#else
inline constexpr const wchar_t* kVariant = L"classic";
#endif
