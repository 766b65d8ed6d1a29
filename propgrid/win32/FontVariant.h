#pragma once
// A variant of a font (bold, underlined) made from its description.
#include <windows.h>

class CFont;

namespace tgx {
// False, and variant untouched, when font is null or cannot be described.
bool MakeFontVariant(CFont* font, CFont& variant, LONG weight, bool underline);
}
