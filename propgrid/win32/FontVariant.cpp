/*
 * Copies a font's description, changes weight and underline, and creates a new font from it;
 * weight 0 keeps the original weight.
 */
#include "propgrid/win32/FontVariant.h"

#include "framework/win32/GdiObjects.h"

namespace tgx {

bool MakeFontVariant(CFont* font, CFont& variant, LONG weight, bool underline)
{
    LOGFONTW logFont{};
    if (!font || !font->GetLogFont(&logFont))
        return false;
    if (weight)
        logFont.lfWeight = weight;
    logFont.lfUnderline = underline ? TRUE : FALSE;
    return variant.CreateFontIndirect(logFont);
}

}
