#include "propgrid/win32/ChoiceFeels.h"

#include "propgrid/win32/GridWnd.h"
#include "propgrid/win32/InPlaceChoices.h"
#include "propgrid/win32/InPlaceFontButton.h"

namespace {
template <class Editor> CWnd* MakeLinesEditor(TGXGridWnd* grid, const CRect& rect, UINT id)
{
    auto* editor = new Editor;
    editor->SetGrid(grid);
    editor->Create(WS_CHILD, rect, grid, id);
    return editor;
}
}

CWnd* TGXPropertyFontButtonFeel::CreateEditor(const CRect& rect, TGXDeepIterator&)
{
    auto* button = new TGXInPlaceFontButtonCtrl;
    button->SetGrid(m_grid);
    button->Create(L"...", WS_CHILD, rect, m_grid, m_childId);
    return button;
}

CWnd* TGXPropertyMultiCheckboxFeel::CreateEditor(const CRect& rect, TGXDeepIterator&)
{
    return MakeLinesEditor<TGXInPlaceMultiCheckBoxCtrl>(m_grid, rect, m_childId);
}

CWnd* TGXPropertyRadioButtonFeel::CreateEditor(const CRect& rect, TGXDeepIterator&)
{
    return MakeLinesEditor<TGXInPlaceRadioButtonCtrl>(m_grid, rect, m_childId);
}
