#include "propgrid/core/GridView.h"

#include <algorithm>

#include "propgrid/core/Colours.h"
#include "propgrid/core/EditorRules.h"
#include "propgrid/core/Platform.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/core/ValueFactories.h"

namespace gx {

TGXPropertyValue* GridOwner::CreatePropertyValue(int id, int type, void* data)
{
    return FactoryRegistry::Create(id, type, data);
}

void GridOwner::OnPropertyUpDown(TGXDeepIterator row, int delta)
{
    if (*row && (*row)->GetValue())
        StepValue(*(*row)->GetValue(), delta);
}

GridView::GridView(GridOwner* owner)
    : m_owner(owner), m_selectedColour(SystemColour(kColourHighlight)), m_bkgColour(SystemColour(kColourWindow))
{
    m_selection = m_tree.vend();
    m_top = m_tree.vend();
}

GridView::~GridView() = default;

// ---- adding rows ---------------------------------------------------------------------------------------------

TGXPropertyValue* GridView::CreateValue(int id, int type, void* data)
{
    TGXPropertyValue* value = m_owner ? m_owner->CreatePropertyValue(id, type, data) : FactoryRegistry::Create(id, type, data);
    if (value)
        value->SetPropCtrl(this);
    return value;
}

void GridView::DisableWhenBlocked(TGXDeepIterator row)
{
    if (*row && IsAncestorManuallyDisabled(row))
        (*row)->Enable(row, false, true, true);
}

TGXDeepIterator GridView::AddPropertyUnder(TGXDeepIterator& parent, TGXPropertyItem* row)
{
    const bool categorized = m_displayMode == kDisplayCategorized;
    if (categorized && !IsCategory(row))
        row->SetFeel(m_owner ? m_owner->GetDefaultFeel() : nullptr);
    Repaint();
    TGXDeepIterator added;
    if (parent == m_current->dend() || !*parent) {
        row->SetTreeLevel(0);
        added = m_current->Insert(m_current->end(), row);
    } else {
        TGXWrappedItemCollection* children = parent.GetChildren();
        added = children->Insert(children->end(), row);
        if (categorized)
            row->SetTreeLevel(parent.GetDepth() + 1);
    }
    if (m_top.IsEnd())
        m_top = added;
    InvalidateCounts();
    return added;
}

TGXDeepIterator GridView::AddPropertyBefore(TGXDeepIterator& pos, TGXPropertyItem* row)
{
    if (m_displayMode == kDisplayCategorized) {
        if (!IsCategory(row) && !row->GetFeel())
            row->SetFeel(m_owner ? m_owner->GetDefaultFeel() : nullptr);
        row->SetTreeLevel(*pos ? pos.GetDepth() : 0);
    }
    Repaint();
    TGXDeepIterator added = *pos ? pos.GetCollection()->Insert(pos.m_pos, row) : m_current->Insert(m_current->end(), row);
    if (m_top.IsEnd())
        m_top = added;
    InvalidateCounts();
    return added;
}

TGXDeepIterator GridView::Place(TGXPropertyItem* row, TGXDeepIterator& where, bool before, bool boundToHost)
{
    row->SetParentCtrl(this);
    TGXDeepIterator added = before ? AddPropertyBefore(where, row) : AddPropertyUnder(where, row);
    if (TGXPropertyValue* value = row->GetValue()) {
        value->SetIterItem(added);
        if (boundToHost)
            NotifySetStringValue(added);
    }
    DisableWhenBlocked(added);
    Repaint();
    RefreshLayout();
    return added;
}

TGXDeepIterator GridView::PlaceProperty(TGXDeepIterator& where, bool before, int id, const CString& name, int type,
                                        void* data, const wchar_t* comment)
{
    // A type that no factory knows adds no row: every property row has a value.
    TGXPropertyValue* value = CreateValue(id, type, data);
    if (!value)
        return m_current->dend();
    auto* row = new TGXPropertyItem(id);
    row->SetValue(value);
    row->SetName(name);
    row->SetComment(comment ? comment : L"");
    return Place(row, where, before, data != nullptr);
}

TGXDeepIterator GridView::PlaceHotLink(TGXDeepIterator& where, bool before, int id, const CString& name,
                                       const wchar_t* comment)
{
    auto* row = new TGXHotLinkItem(id);
    row->SetName(name);
    row->SetComment(comment ? comment : L"");
    return Place(row, where, before);
}

TGXDeepIterator GridView::AddRootCategory(int id, const CString& name, int image)
{
    TGXDeepIterator end = m_current->dend();
    return Place(new TGXCategoryItem(id, name, image), end, false);
}

TGXDeepIterator GridView::InsertRootCategoryBefore(TGXDeepIterator& pos, int id, const CString& name, int image)
{
    return Place(new TGXCategoryItem(id, name, image), pos, *pos != nullptr);
}

TGXDeepIterator GridView::AddSubCategoryUnderCategory(TGXDeepIterator& parent, int id, const CString& name, int image)
{
    return Place(new TGXSubCategoryItem(id, name, image), parent, false);
}

TGXDeepIterator GridView::InsertSubCategoryBeforeProperty(TGXDeepIterator& pos, int id, const CString& name, int image)
{
    return Place(new TGXSubCategoryItem(id, name, image), pos, true);
}

TGXDeepIterator GridView::AddPropertyUnderCategory(TGXDeepIterator& parent, int id, const CString& name, int type,
                                                   void* data, const wchar_t* comment)
{
    return PlaceProperty(parent, false, id, name, type, data, comment);
}

TGXDeepIterator GridView::InsertPropertyBeforeProperty(TGXDeepIterator& pos, int id, const CString& name, int type,
                                                       void* data, const wchar_t* comment)
{
    return PlaceProperty(pos, true, id, name, type, data, comment);
}

TGXDeepIterator GridView::AddHotLinkUnderCategory(TGXDeepIterator& parent, int id, const CString& name, const wchar_t* comment)
{
    return PlaceHotLink(parent, false, id, name, comment);
}

TGXDeepIterator GridView::InsertHotLinkBeforeProperty(TGXDeepIterator& pos, int id, const CString& name, const wchar_t* comment)
{
    return PlaceHotLink(pos, true, id, name, comment);
}

// ---- removing, swapping, expanding, showing --------------------------------------------------------------------

bool GridView::IsDescendantOf(const TGXDeepIterator& row, const TGXDeepIterator& ancestor) const
{
    if (!*row || !*ancestor || row == ancestor)
        return false;
    for (TGXDeepIterator up = row.GetParentIterItem(); *up; up = up.GetParentIterItem())
        if (up == ancestor)
            return true;
    return false;
}

bool GridView::IsSelfOrDescendant(const TGXDeepIterator& row, const TGXDeepIterator& ancestor) const
{
    return *row && (row == ancestor || IsDescendantOf(row, ancestor));
}

void GridView::DeselectMultiSelection()
{
    for (TGXVisibleDeepIterator& row : m_multiSelected)
        if (*row && row != m_selection)
            (*row)->Select(false);
    m_multiSelected.clear();
}

void GridView::DeleteProperty(TGXDeepIterator& row)
{
    if (!*row)
        return;
    DeselectMultiSelection();
    const bool selectionAffected = IsSelfOrDescendant(m_selection, row);
    const bool topAffected = IsSelfOrDescendant(m_top, row);
    // Every editor still busy with a row of the subtree hears that its row goes.
    const TGXDeepIterator subtreeEnd = TGXDeepIterator(row) >> 1;
    for (TGXDeepIterator walk = row; !walk.IsEnd() && walk != subtreeEnd; ++walk) {
        if ((*walk)->GetInPlaceCtrlInAction())
            TellDeletedToEditor(*walk);
        UnbindEditorsOf(*walk);
    }
    if (selectionAffected)
        SelectIterItem(m_current->vend());
    row = m_current->Delete(row);
    if (topAffected)
        PutAtTop(row);
    if (selectionAffected)
        SelectIterItem(TGXVisibleDeepIterator(row));
    InvalidateCounts();
    Repaint();
    RecalcScroll();
}

void GridView::Clear()
{
    if (FocusInsideGrid())
        FocusGrid();
    InvalidateCounts();
    HideInPlaceCtrl();
    for (TGXDeepIterator walk = m_tree.dbegin(); !walk.IsEnd(); ++walk)
        if ((*walk)->GetInPlaceCtrlInAction())
            TellDeletedToEditor(*walk);
    UnbindEditors();
    m_multiSelected.clear();
    m_tree.clear();
    m_flat.clear();
    PutAtTop(m_current->vend());
    m_selection = m_current->vend();
    Repaint();
    if (m_scroll.shown) {
        SetScrollPos(0);
        RefreshLayout();
    }
}

void GridView::SwapSiblingProperties(TGXDeepIterator& a, TGXDeepIterator& b)
{
    // Only two distinct rows of one level: anything else would make a subtree hold itself.
    if (!*a || !*b || a == b || a.GetCollection() != b.GetCollection())
        return;
    const bool aSelected = m_selection == a, bSelected = m_selection == b;
    if (aSelected || bSelected)
        SelectIterItem(m_current->vend());
    TGXItemWrapper* nodeA = a.GetItemWrapper();
    TGXItemWrapper* nodeB = b.GetItemWrapper();
    std::swap(nodeA->m_item, nodeB->m_item);
    std::swap(nodeA->m_children, nodeB->m_children);
    nodeA->m_children->SetParentIterWItem(a.m_pos);
    nodeB->m_children->SetParentIterWItem(b.m_pos);
    if (aSelected)
        SelectIterItem(TGXVisibleDeepIterator(b));
    else if (bSelected)
        SelectIterItem(TGXVisibleDeepIterator(a));
    InvalidateCounts();
    Repaint();
}

void GridView::ExpandProperty(TGXDeepIterator row, bool expand)
{
    if (!*row || (*row)->IsExpanded() == expand)
        return;
    InvalidateCounts();
    if (!expand) {
        if (IsDescendantOf(m_selection, row))
            SelectIterItem(TGXVisibleDeepIterator(row));
        if (IsDescendantOf(m_top, row))
            PutAtTop(row);
    }
    (*row)->Expand(expand);
    if (m_owner)
        m_owner->OnPropertyExpanded(row, expand);
    // Under a refresh lock the layout waits for the unlock, so that expanding every row costs one pass.
    if (HasWindow() && !IsRefreshLocked()) {
        RecalcScroll();
        Repaint();
    }
}

void GridView::ShowItem(TGXDeepIterator row, bool show)
{
    if (!*row)
        return;
    // The position after the row's subtree, taken while the row still shows.
    auto nextAfter = [&](TGXDeepIterator from) {
        TGXVisibleDeepIterator next(from >> 1);
        return next;
    };
    auto previousBefore = [&](TGXDeepIterator from) {
        TGXVisibleDeepIterator before(from);
        --before;
        return before;
    };
    if (!show) {
        DeselectMultiSelection();
        const bool selectionInside = IsSelfOrDescendant(m_selection, row);
        const bool topInside = IsSelfOrDescendant(m_top, row);
        TGXVisibleDeepIterator replacement = nextAfter(row);
        if (replacement.IsEnd() && TGXVisibleDeepIterator(row) != vbegin())
            replacement = previousBefore(row);
        (*row)->ShowItem(false);
        InvalidateCounts();
        if (selectionInside)
            SelectIterItem(replacement.IsEnd() ? m_current->vend() : replacement);
        if (topInside)
            PutAtTop(replacement);
    } else {
        (*row)->ShowItem(true);
        InvalidateCounts();
    }
    if (!IsRefreshLocked()) {
        RecalcScroll();
        Repaint();
    }
}

void GridView::EnableItem(TGXDeepIterator& row, bool enable)
{
    if (!*row || (*row)->IsEnabled() == enable)
        return;
    const bool blocked = IsAncestorManuallyDisabled(row);
    // Hidden children follow too, so that none reappears enabled under a disabled parent.
    if (row.GetChildren() && !row.GetChildren()->empty())
        EnableItemAndChildren(row, enable, blocked, true);
    else
        (*row)->Enable(row, enable, blocked, true);
    if (m_selection == row) {
        if (enable && !HasShownEditor())
            ShowInPlaceCtrl(m_selection);
        else if (!enable && HasShownEditor())
            HideInPlaceCtrl();
    }
    Repaint();
}

void GridView::EnableItemAndChildren(TGXDeepIterator row, bool enable, bool blocked, bool manual)
{
    (*row)->Enable(row, enable, blocked, manual);
    TGXWrappedItemCollection* children = row.GetChildren();
    for (TGXSiblingIterator child = children->sbegin(); !child.IsEnd(); ++child) {
        const bool childBlocked = blocked || !(*row)->GetManuallyDisabledVariable();
        TGXDeepIterator deep(child);
        if (deep.GetChildren() && !deep.GetChildren()->empty())
            EnableItemAndChildren(deep, enable, childBlocked, false);
        else
            (*child)->Enable(deep, enable, childBlocked, false);
    }
}

TGXDeepIterator GridView::GetParentItem(TGXDeepIterator& row) const
{
    if (!*row)
        return m_current->dend();
    TGXDeepIterator parent = row.GetParentIterItem();
    return *parent ? parent : m_current->dend();
}

int GridView::GetPropertyChildrenCount(TGXDeepIterator& row) const
{
    return *row && row.GetChildren() ? row.GetChildren()->size() : 0;
}

// ---- selection -----------------------------------------------------------------------------------------------

void GridView::SelectIterItem(TGXVisibleDeepIterator row)
{
    bool changed = false;
    if (!m_multiChangeInProgress && !m_multiSelected.empty()) {
        DeselectMultiSelection();
        changed = true;
    }
    if (row == m_selection && !changed)
        return;
    if (*row) {
        if (*m_selection)
            (*m_selection)->Select(false);
        m_selection = row;
        const CRect rect = GetItemRect(row);
        if (HasWindow() && rect.top != -1)
            ShowInPlaceCtrl(row);
        (*row)->Select(true);
    } else {
        HideInPlaceCtrl();
        if (*m_selection)
            (*m_selection)->Select(false);
        m_selection = m_current->vend();
    }
    if (m_owner)
        m_owner->OnSelectionChanged(m_selection);
    Repaint();
}

// ---- geometry ------------------------------------------------------------------------------------------------

void GridView::SetClientSize(int width, int height)
{
    m_clientWidth = std::max(width, 0);
    m_clientHeight = std::max(height, 0);
}

void GridView::SetLineHeight(int lineHeight)
{
    m_lineHeight = lineHeight;
    InvalidateCounts();
}

std::vector<ScreenRow> GridView::ScreenRows() const
{
    std::vector<ScreenRow> rows;
    if (m_lineHeight <= 0)
        return rows;
    int top = -(m_lineOffset - 1) * m_lineHeight;
    for (TGXVisibleDeepIterator row = m_top; !row.IsEnd() && top < m_clientHeight; ++row) {
        const int height = RowHeight(*row);
        rows.push_back({row, CRect(0, top, m_clientWidth, top + height)});
        top += height;
    }
    return rows;
}

CRect GridView::GetItemRect(const TGXDeepIterator& row) const
{
    if (*row)
        for (const ScreenRow& screen : ScreenRows())
            if (screen.row == row)
                return screen.rect;
    return CRect(-1, -1, -1, -1);
}

CRect GridView::GetItemRectUnclipped(const TGXDeepIterator& row) const
{
    const CRect none(-1, -1, -1, -1);
    if (!*row || m_top.IsEnd() || m_lineHeight <= 0)
        return none;
    int top = -(m_lineOffset - 1) * m_lineHeight;
    TGXVisibleDeepIterator walk = m_top;
    for (int y = top; !walk.IsEnd(); ++walk) {
        const int height = RowHeight(*walk);
        if (walk == row)
            return CRect(0, y, m_clientWidth, y + height);
        y += height;
    }
    walk = m_top;
    for (int y = top; ;) {
        TGXVisibleDeepIterator before = walk;
        --before;
        if (before.IsEnd() || before == walk)
            break;
        walk = before;
        y -= RowHeight(*walk);
        if (walk == row)
            return CRect(0, y, m_clientWidth, y + RowHeight(*walk));
    }
    return none;
}

TGXVisibleDeepIterator GridView::PropertyItemFromPoint(const CPoint& point, CRect& rowRect) const
{
    rowRect = CRect(-1, -1, -1, -1);
    if (point.y < 0 || point.y >= m_clientHeight)
        return m_current->vend();
    for (const ScreenRow& screen : ScreenRows())
        if (screen.rect.PtInRect(point)) {
            rowRect = screen.rect;
            return screen.row;
        }
    return m_current->vend();
}

int GridView::GetVisibleItemCount()
{
    if (!m_countsValid) {
        m_visibleRows = m_visibleLines = 0;
        for (TGXVisibleDeepIterator row = vbegin(); !row.IsEnd(); ++row) {
            ++m_visibleRows;
            m_visibleLines += (*row)->GetHeightMultiplier();
        }
        m_countsValid = true;
    }
    return m_visibleRows;
}

int GridView::GetVisibleLineCount()
{
    GetVisibleItemCount();
    return m_visibleLines;
}

int GridView::GetDisplayedItemCount() const
{
    int count = 0;
    for (const ScreenRow& screen : ScreenRows())
        if (screen.rect.top >= 0 && screen.rect.bottom <= m_clientHeight)
            ++count;
    return count;
}

int GridView::HitTest(const CPoint& point) const
{
    CRect rowRect;
    TGXVisibleDeepIterator row = PropertyItemFromPoint(point, rowRect);
    if (!*row)
        return kHitNone;
    TGXPropertyItem* item = *row;
    const int splitter = m_border + m_labelWidth;
    if (point.x >= splitter && point.x <= splitter + 2) {
        if ((IsCategory(item) && !m_showCategoryLine) || dynamic_cast<TGXHotLinkItem*>(item))
            return kHitNone;
        return kHitColumnSplitter;
    }
    if (item->GetSignRect(rowRect).PtInRect(point) && HasOneVisibleChild(row))
        return kHitSign;
    if (item->CanBeManuallyDisabled())
        return item->GetManuallyDisableRect(&rowRect, row).PtInRect(point) ? kHitCheckBox : kHitNone;
    return point.x > splitter + 2 && !IsCategory(item) ? kHitValue : kHitNone;
}

// ---- scrolling -----------------------------------------------------------------------------------------------

void GridView::PutAtTop(const TGXVisibleDeepIterator& row)
{
    m_top = row;
    m_lineOffset = 1;
    m_topLineValid = false;
}

int GridView::LinesAboveTop()
{
    if (!m_topLineValid) {
        m_topLine = 0;
        for (TGXVisibleDeepIterator row = vbegin(); !row.IsEnd() && row != m_top; ++row)
            m_topLine += (*row)->GetHeightMultiplier();
        m_topLineValid = true;
    }
    return m_topLine;
}

void GridView::SetScrollPos(int pos)
{
    if (m_scroll.pos != pos) {
        m_scroll.pos = pos;
        ScrollStateChanged(false);
    }
}

void GridView::RefreshLayout()
{
    if (!HasWindow() || m_clientHeight == 0 || m_lineHeight <= 0)
        return;
    const int lines = GetVisibleLineCount();
    const bool wasShown = m_scroll.shown;
    if (m_clientHeight < lines * m_lineHeight) {
        m_scroll.shown = true;
        m_scroll.max = lines - 1;
        m_scroll.page = RowsPerPage();
    } else if (m_scroll.shown) {
        m_scroll = ScrollState();
    }
    m_scroll.pos = m_top.IsEnd() ? 0 : LinesAboveTop() + (m_lineOffset - 1);
    m_scroll.upEnabled = m_scroll.pos != 0;
    m_scroll.downEnabled = m_scroll.pos < MaxScrollPos();
    ScrollStateChanged(wasShown != m_scroll.shown);
    UpdateEditorPlacement();
}

void GridView::UpdateEditorPlacement()
{
    if (!*m_selection || !(*m_selection)->IsEnabled() || !(*m_selection)->GetFeel())
        return;
    const CRect rect = GetItemRect(m_selection);
    const CRect value = (*m_selection)->GetValueRect(rect);
    if (rect.top != -1 && value.bottom > 0 && value.top < m_clientHeight) {
        if (HasShownEditor())
            MoveInPlaceCtrl(value);
        else
            ShowInPlaceCtrl(m_selection);
    } else {
        HideInPlaceCtrl();
    }
}

bool GridView::LineDown()
{
    if (m_top.IsEnd())
        return false;
    if (m_lineOffset >= (*m_top)->GetHeightMultiplier()) {
        TGXVisibleDeepIterator next = m_top;
        ++next;
        if (next.IsEnd())
            return false;
        if (m_topLineValid)
            m_topLine += (*m_top)->GetHeightMultiplier();
        m_top = next;
        m_lineOffset = 1;
    } else {
        ++m_lineOffset;
    }
    return true;
}

bool GridView::LineUp()
{
    if (m_top.IsEnd())
        return false;
    if (m_lineOffset < 2) {
        TGXVisibleDeepIterator before = m_top;
        --before;
        if (before.IsEnd())
            return false;
        m_top = before;
        if (m_topLineValid)
            m_topLine -= (*m_top)->GetHeightMultiplier();
        m_lineOffset = (*m_top)->GetHeightMultiplier();
    } else {
        --m_lineOffset;
    }
    return true;
}

void GridView::ScrollToPosition(int target)
{
    // A thumb stands within the bar's range: the view never scrolls past its last full page.
    target = std::max(0, std::min(target, MaxScrollPos()));
    int pos = LinesAboveTop() + m_lineOffset - 1;
    while (pos < target && LineDown())
        ++pos;
    while (pos > target && LineUp())
        --pos;
}

void GridView::VScroll(int code, int thumbPosition)
{
    if (code == kScrollEnd)
        return;
    bool moved = false;
    const int pos = m_scroll.pos;
    switch (code) {
    case kScrollLineUp:
        if (pos > 0)
            moved = LineUp();
        break;
    case kScrollLineDown:
        if (m_scroll.page != 0 && pos < MaxScrollPos())
            moved = LineDown();
        break;
    case kScrollPageUp:
        ScrollToPosition(std::max(pos - RowsPerPage() + 1, 0));
        moved = true;
        break;
    case kScrollPageDown: {
        // Only when some row reaches below the bottom is there anything to page to.
        const std::vector<ScreenRow> rows = ScreenRows();
        TGXVisibleDeepIterator after = rows.empty() ? m_current->vend() : rows.back().row;
        if (!rows.empty())
            ++after;
        if (!rows.empty() && (rows.back().rect.bottom > m_clientHeight || !after.IsEnd())) {
            // The lines run out where the last page begins, as the scroll bar's range does.
            const int lines = std::max(RowsPerPage() - 1, 1);
            for (int i = 0; i < lines && LinesAboveTop() + m_lineOffset - 1 < MaxScrollPos() && LineDown(); ++i)
                moved = true;
        }
        break;
    }
    case kScrollThumbPosition:
    case kScrollThumbTrack:
        ScrollToPosition(thumbPosition);
        moved = true;
        break;
    default:
        return;
    }
    if (moved)
        Repaint();
    if (!FocusInsideGrid())
        FocusGrid();
    RefreshLayout();
}

void GridView::MouseWheel(int delta)
{
    for (int steps = delta / 120; steps != 0; steps += steps > 0 ? -1 : 1)
        VScroll(steps > 0 ? kScrollLineUp : kScrollLineDown, 0);
}

void GridView::UpdateScrollPos()
{
    if (m_scroll.shown)
        SetScrollPos(LinesAboveTop() + m_lineOffset - 1);
}

bool GridView::LastRowEndsAboveBottomByALine()
{
    const std::vector<ScreenRow> rows = ScreenRows();
    if (rows.empty() || m_lineHeight <= 0)
        return false;
    TGXVisibleDeepIterator after = rows.back().row;
    ++after;
    return after.IsEnd() && m_clientHeight - rows.back().rect.bottom >= m_lineHeight;
}

void GridView::RecalcScroll()
{
    while (LastRowEndsAboveBottomByALine() && LinesAboveTop() + m_lineOffset - 1 > 0 && LineUp()) {
    }
    RefreshLayout();
    RepaintInPlaceCtrl();
}

bool GridView::EnsureVisible(TGXVisibleDeepIterator row)
{
    if (!*row)
        return false;
    if (m_displayMode == kDisplayCategorized) {
        std::vector<TGXDeepIterator> ancestors;
        for (TGXDeepIterator up = row.GetParentIterItem(); *up; up = up.GetParentIterItem())
            ancestors.push_back(up);
        for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
            if (!(**it)->IsVisible())
                ShowItem(*it, true);
            ExpandCategory(*it, true);
        }
    }
    const CRect unclipped = GetItemRectUnclipped(row);
    if (unclipped.top != -1 || unclipped.bottom != -1) {
        if (unclipped.top < 0) {
            PutAtTop(row);
            UpdateScrollPos();
        } else {
            for (CRect rect = GetItemRectUnclipped(row); rect.bottom > m_clientHeight; rect = GetItemRectUnclipped(row))
                if (!LineDown())
                    break;
        }
    }
    RecalcScroll();
    Repaint();
    return true;
}

// ---- columns and colours -------------------------------------------------------------------------------------

void GridView::SetSecondColumnWidth(int width)
{
    if (!HasWindow() || m_clientWidth == 0) {
        m_labelWidth = std::max(width, 0);
        return;
    }
    width = std::max(width, 20);
    width = std::min(width, m_clientWidth - (m_border + 20));
    m_labelWidth = std::max(width, 0);  // a narrow window never leaves a negative width behind
    Repaint();
    if (HasShownEditor() && *m_selection)
        MoveInPlaceCtrl((*m_selection)->GetValueRect(GetItemRect(m_selection)));
}

void GridView::Resize(int width, int height)
{
    SetClientSize(width, height);
    if (height == 0)
        return;
    if (width != 0 && width < m_border + m_labelWidth)
        m_labelWidth = std::max((width - m_border) / 2, 0);
    RecalcScroll();
    Repaint();
}

int GridView::CalcLabelColumnWidth()
{
    const RowMetrics m = Metrics();
    int widest = 0;
    bool any = false;
    for (TGXVisibleDeepIterator row = vbegin(); !row.IsEnd(); ++row) {
        TGXPropertyItem* item = *row;
        if (IsCategory(item))
            continue;
        any = true;
        int shift = 0;
        if (item->GetTreeLevel() != 0 || !m.categorized)
            shift = m.categorized ? item->GetTreeLevel() * m.Step() : m.Step();
        int width = TextWidth(item->GetName()) + shift;
        if (item->CanBeManuallyDisabled())
            width += item->GetHeightMultiplier() * m_lineHeight + m.margin;
        widest = std::max(widest, width);
    }
    return any ? widest + 2 * m.margin : 0;
}

void GridView::AdjustLabelColumn()
{
    if (const int width = CalcLabelColumnWidth())
        SetSecondColumnWidth(width);
}

void GridView::ShowLeftBorder(bool show)
{
    m_border = show ? 16 : -1;
    Repaint();
}

void GridView::ShowCategoryLine(bool show)
{
    m_showCategoryLine = show;
    Repaint();
}

void GridView::SetRefColor(COLORREF colour, bool exact)
{
    m_refColour = exact ? colour : WithLightness(colour, 192.0 / 255);
    Repaint();
}

void GridView::LockRefresh()
{
    if (++m_lockCount == 1)
        AllowWindowUpdates(false);
}

void GridView::UnlockRefresh()
{
    if (m_lockCount == 0 || --m_lockCount > 0)
        return;
    AllowWindowUpdates(true);
    RecalcScroll();
    Repaint();
}

// ---- what rows and values ask --------------------------------------------------------------------------------

RowMetrics GridView::Metrics() const
{
    RowMetrics m;
    m.border = m_border;
    m.labelWidth = m_labelWidth;
    m.margin = g_editboxLeftMargin;
    m.lineHeight = m_lineHeight;
    m.categorized = m_displayMode == kDisplayCategorized;
    m.categoryLine = m_showCategoryLine;
    return m;
}

void GridView::OnEnableItem(TGXDeepIterator row, bool enable, bool manual)
{
    if (m_owner)
        m_owner->OnEnableItem(row, enable, manual);
}

void GridView::NotifySetStringValue(TGXDeepIterator row)
{
    UpdateGroupedValue(row);
    Repaint();
    ReloadInPlaceCtrl();
}

void GridView::ResetForImages()
{
    SetDisplayMode(kDisplayCategorized);
    Repaint();
    HideInPlaceCtrl();
    if (m_scroll.shown) {
        SetScrollPos(0);
        RefreshLayout();
    }
}

void GridView::RowChanged(bool countsStale)
{
    if (countsStale)
        InvalidateCounts();
    Repaint();
}

void GridView::UpdateGroupedValue(TGXDeepIterator row)
{
    if (m_groupedUpdate || !*row || !(*row)->GetValue())
        return;
    m_groupedUpdate = true;
    TGXPropertyValue* value = (*row)->GetValue();
    TGXWrappedItemCollection* children = row.GetChildren();
    if (children && !children->empty()) {
        const wchar_t separator = value->GetGroupedValueSeparator();
        CString text = value->GetStringValue(nullptr);
        for (TGXSiblingIterator child = children->sbegin(); !child.IsEnd(); ++child) {
            text.TrimLeft();
            TGXPropertyValue* childValue = (*child)->GetValue();
            const int cut = text.Find(separator);
            if (childValue)
                childValue->SetStringValue(cut < 0 ? text : text.Left(cut));
            if (cut < 0)
                break;
            text = text.Mid(cut + 1);
        }
        (*row)->UpdateValueFromChildren(row);
    }
    TGXDeepIterator parent = row.GetParentIterItem();
    if (*parent && !IsCategory(*parent))
        (*parent)->UpdateValueFromChildren(parent);
    m_groupedUpdate = false;
}

}
