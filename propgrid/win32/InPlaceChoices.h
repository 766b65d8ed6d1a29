#pragma once
// The editors of a value shown as lines, each with a mark and a text: the check box (one line), a box to tick on
// every line (the multi-check box) or one round button to choose among the lines (the radio buttons). They paint
// themselves over the cell, draw the focus round the text of a focus line and hand Enter and Escape back to the
// grid.
#include <functional>

#include "propgrid/core/ChoiceRules.h"
#include "propgrid/win32/InPlaceCtrl.h"

class CDC;
class TGXCustomDrawManager;

class TGX_API TGXInPlaceChoiceLinesCtrl : public CWnd, public TGXInPlaceCtrl {
public:
    ~TGXInPlaceChoiceLinesCtrl() override { DestroyWindow(); }
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    bool PreTranslateMessage(MSG* msg) override;
    void LoadFromValue() override;
    // The line drawn with the focus rectangle, -1 for none.
    int GetFocusLine() const { return m_focusLine; }
    // The client area cut into its lines.
    gx::ChoiceLines Lines() const;

protected:
    // markShift: where a line's mark stands against the margin.
    TGXInPlaceChoiceLinesCtrl(gx::EditorKind kind, int markShift) : TGXInPlaceCtrl(kind), m_markShift(markShift) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // One per choice of the row's value by default.
    virtual int LineCount() const;
    virtual CString LineText(int line) = 0;
    virtual void DrawMark(TGXCustomDrawManager& style, CDC* dc, CRect& mark, int line, bool enabled) = 0;
    virtual void OnLinePressed(int line) = 0;
    virtual void OnKey(UINT key) = 0;
    // The focus line when the editor gains the focus.
    virtual int FocusLineOnGain() = 0;
    // Changes the row's value as the user's edit: begin-edit once in a focus period, then the change, repainted
    // and told to the grid. Nothing when the row went meanwhile.
    void Edit(const std::function<void(TGXPropertyValue&)>& change);
    void MoveFocusLine(int line);

    int m_focusLine = -1;

private:
    void Paint();

    int m_markShift;
    HFONT m_font = nullptr;
    bool m_begun = false;
};

// One box per bool sub-value of the row's value; a press or Space ticks or unticks the line's sub-value.
class TGX_API TGXInPlaceMultiCheckBoxCtrl : public TGXInPlaceChoiceLinesCtrl {
public:
    TGXInPlaceMultiCheckBoxCtrl() : TGXInPlaceChoiceLinesCtrl(gx::EditorKind::MultiCheckBox, 0) {}

protected:
    CString LineText(int line) override;
    void DrawMark(TGXCustomDrawManager& style, CDC* dc, CRect& mark, int line, bool enabled) override;
    void OnLinePressed(int line) override;
    void OnKey(UINT key) override;
    int FocusLineOnGain() override { return m_focusLine < 0 ? 0 : m_focusLine; }
};

// One round button per text of the row's enumeration; a press or an arrow chooses a line's text.
class TGX_API TGXInPlaceRadioButtonCtrl : public TGXInPlaceChoiceLinesCtrl {
public:
    TGXInPlaceRadioButtonCtrl() : TGXInPlaceChoiceLinesCtrl(gx::EditorKind::RadioButtons, -1) {}

protected:
    CString LineText(int line) override;
    void DrawMark(TGXCustomDrawManager& style, CDC* dc, CRect& mark, int line, bool enabled) override;
    void OnLinePressed(int line) override;
    void OnKey(UINT key) override;
    int FocusLineOnGain() override;

private:
    int CurrentChoice() const;
    void Choose(int line);
};
