/*
 * Makes the child windows that edit font and choice values in place. They are created without
 * WS_VISIBLE, so they start hidden, and are returned to the caller as plain pointers.
 */
#include "propgrid/win32/ChoiceFeels.h"

#include "propgrid/win32/GridWnd.h"
#include "propgrid/win32/InPlaceChoices.h"
#include "propgrid/win32/InPlaceFontButton.h"

CWnd* TGXPropertyFontButtonFeel::CreateEditor(const CRect& rect, TGXDeepIterator&)
{
    auto* button = new TGXInPlaceFontButtonCtrl;
    // The grid is set before Create, so it is known when the creation messages arrive.
    button->SetGrid(m_grid);
    button->Create(L"...", WS_CHILD, rect, m_grid, m_childId);
    return button;
}

CWnd* TGXPropertyMultiCheckboxFeel::CreateEditor(const CRect& rect, TGXDeepIterator&)
{
    return CreateOnGrid(new TGXInPlaceMultiCheckBoxCtrl, WS_CHILD, rect);
}

CWnd* TGXPropertyRadioButtonFeel::CreateEditor(const CRect& rect, TGXDeepIterator&)
{
    return CreateOnGrid(new TGXInPlaceRadioButtonCtrl, WS_CHILD, rect);
}
