/*
 * Edits a font value through the platform's font dialog. The row holds this editor as the one in
 * action while the dialog runs, and the value is looked up again afterwards because the dialog's
 * message loop lets other code run. The change is announced by two messages, the second sent only
 * if the row outlives the first.
 */
#include "propgrid/win32/InPlaceFontButton.h"

#include "framework/win32/CommonDialogs.h"
#include "propgrid/core/FontValue.h"
#include "propgrid/core/Messages.h"
#include "propgrid/core/PropertyItem.h"

namespace {
TGXFontPropertyValue* FontValueOf(TGXPropertyValue* value) { return dynamic_cast<TGXFontPropertyValue*>(value); }
}

void TGXInPlaceFontButtonCtrl::OnButtonClicked()
{
    TGXFontPropertyValue* value = FontValueOf(Value());
    if (!value)
        return;
    HWND parent = ::GetParent(m_hWnd);
    (*m_row)->SetInPlaceCtrlInAction(this);
    LOGFONTW initial{};
    CFont* font = value->GetFont();
    const bool hasFont = font && font->GetSafeHandle() && font->GetLogFont(&initial);
    CFontDialog dialog(hasFont ? &initial : nullptr, CF_SCREENFONTS | CF_EFFECTS, nullptr, this);
    dialog.m_cf.rgbColors = value->GetFontColor();
    const bool chosen = dialog.DoModal() == IDOK;
    // The row (and its value) may go while the dialog is open or while the grid hears of the change: then nothing
    // more is said of it.
    value = FontValueOf(Value());
    if (value && chosen) {
        value->SetFontColor(dialog.GetColor());
        LOGFONTW chosenFont{};
        dialog.GetCurrentFont(&chosenFont);
        if (CFont* target = value->GetFont()) {
            // The value keeps its CFont object; only the handle inside is replaced, and the old
            // one is freed first.
            target->DeleteObject();
            target->CreateFontIndirect(chosenFont);
        }
        if (SendRowMessage(parent, WM_TGXPROPERTY_BEGINEDIT, 0)) {
            ::InvalidateRect(parent, nullptr, FALSE);
            Invalidate(false);
            SendRowMessage(parent, WM_PROPERTY_CHANGED, 0);
        }
    }
    if (*m_row)
        (*m_row)->SetInPlaceCtrlInAction(nullptr);
    ::SetFocus(parent);
}
