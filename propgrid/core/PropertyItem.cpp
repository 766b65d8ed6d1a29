/*
 * Holds the state of the grid's rows and works out where their parts stand. Setters store the new
 * state first and then tell the host, if one is set. The geometry methods start from the host's
 * row metrics, or default ones without a host, and build on each other: the label shift feeds the
 * label rectangle, which in turn feeds the link rectangle. The tree queries at the end supply the
 * visible-child test that decides the indentation.
 */
#include "propgrid/core/PropertyItem.h"

#include <algorithm>

#include "propgrid/core/ItemTree.h"
#include "propgrid/core/Platform.h"
#include "propgrid/core/PropertyValue.h"

TGXPropertyItem::TGXPropertyItem(int id) : m_id(id), m_textColor(gx::SystemColour(gx::kColourWindowText)) {}

TGXPropertyItem::~TGXPropertyItem() { delete m_value; }

void TGXPropertyItem::Release()
{
    // The count starts at 0, so a Release without an earlier AddRef deletes the row too. The
    // caller must not touch the row afterwards unless it holds another reference.
    if (--m_refCount <= 0)
        delete this;
}

void TGXPropertyItem::SetName(const CString& name)
{
    m_name = name;
    if (m_control)
        m_control->RowChanged(false);
}

int TGXPropertyItem::GetType() const { return m_value ? m_value->GetType() : -1; }

// Enabling under a blocked ancestor leaves m_enabled as it is. An enable that is not manual
// restores the check box's state instead of forcing the row on: with the box off, the row stays
// disabled when its parent comes back. Disabling always takes effect.
void TGXPropertyItem::Enable(TGXDeepIterator reference, bool enable, bool blocked, bool manual)
{
    if (!(enable && blocked))
        m_enabled = enable && !manual && m_canDisable ? GetManuallyDisabledVariable() : enable;
    // The user's choice is stored even while an ancestor blocks the row, so a later enable can
    // pick it up.
    if (manual && m_canDisable)
        *m_checkVariable = enable;
    if (m_control)
        m_control->OnEnableItem(reference, enable, manual);
}

void TGXPropertyItem::SetManuallyDisabled(bool canDisable, bool* variable)
{
    m_canDisable = canDisable;
    if (!canDisable)
        return;
    // Only the pointer is kept, so the caller's variable must live as long as the row uses it. Its
    // current value becomes the enabled state at once.
    m_checkVariable = variable ? variable : &m_ownCheck;
    m_enabled = *m_checkVariable;
}

bool TGXPropertyItem::GetManuallyDisabledVariable() const { return m_canDisable ? *m_checkVariable : m_enabled; }

void TGXPropertyItem::SetHeightMultiplier(int lines)
{
    m_heightMultiplier = lines < 1 ? 1 : lines;
    if (m_control)
        m_control->RowChanged(true);
}

void TGXPropertyItem::UpdateValueFromChildren(TGXDeepIterator row)
{
    TGXWrappedItemCollection* children = row.GetChildren();
    if (!m_value || !children)
        return;
    const wchar_t separator = m_value->GetGroupedValueSeparator();
    CString text;
    for (TGXSiblingIterator child = children->sbegin(); !child.IsEnd(); ++child) {
        if (child != children->sbegin()) {
            text += separator;
            text += L' ';
        }
        // A child without a value adds no text but keeps its separator, so later fields hold their
        // places: with a comma, "1", no value and "3" give "1, , 3".
        if (TGXPropertyValue* value = (*child)->GetValue())
            text += value->GetStringValue(nullptr);
    }
    m_value->SetStringValue(text);
}

// ---- geometry ------------------------------------------------------------------------------------------------

gx::RowMetrics TGXPropertyItem::Metrics() const { return m_control ? m_control->Metrics() : gx::RowMetrics(); }

int TGXPropertyItem::PropertyLabelShift(TGXVisibleDeepIterator row, bool hasVisibleChild) const
{
    const gx::RowMetrics m = Metrics();
    // In the flat view the depth does not matter: a row nested three deep is shifted one step,
    // like a row at the first nested level.
    if (!m.categorized)
        return hasVisibleChild || row.HasParent() ? m.Step() : 0;
    // Without this exit a childless row at level 0 would get a shift of minus one step.
    if (m_treeLevel == 0)
        return 0;
    // A row with visible children goes one step further in, which leaves room for its sign: at
    // level 2 it is shifted two steps, a childless row one.
    return (hasVisibleChild ? m_treeLevel : m_treeLevel - 1) * m.Step();
}

int TGXPropertyItem::GetLabelShift(TGXVisibleDeepIterator row) { return PropertyLabelShift(row, gx::HasOneVisibleChild(row)); }

CRect TGXPropertyItem::GetLabelRect(CRect* rowRect, TGXVisibleDeepIterator row)
{
    const gx::RowMetrics m = Metrics();
    // The right edge is the label column's and does not move with the indentation, so deeper rows
    // get narrower labels. With border 16, label width 100 and a row starting at 0 it is 117, and
    // GetValueRect starts at 118.
    CRect label(rowRect->left + m.border + GetLabelShift(row) + 1, rowRect->top, m.labelWidth + m.border + 1,
                rowRect->bottom);
    if (m_canDisable)
        label.left += m.margin + GetManuallyDisableRect(rowRect, row).Width();
    return label;
}

CRect TGXPropertyItem::GetManuallyDisableRect(CRect* rowRect, TGXVisibleDeepIterator row)
{
    const gx::RowMetrics m = Metrics();
    int indent = 0;
    if (m.categorized)
        indent = (gx::HasOneVisibleChild(row) ? m_treeLevel : m_treeLevel - 1) * m.Step();
    const int left = rowRect->left + indent + m.border + 1 + m.margin;
    // The side comes from the line height, not the row's, so a row several lines high keeps a
    // small box at its top: a line height of 20 gives 16.
    const int side = m.lineHeight - 4;
    return CRect(left, rowRect->top + 2, left + side, rowRect->top + 2 + side);
}

CRect TGXPropertyItem::GetValueRect(CRect rowRect) const
{
    const gx::RowMetrics m = Metrics();
    return CRect(rowRect.left + m.labelWidth + m.border + 2, rowRect.top, rowRect.right, rowRect.bottom);
}

CRect TGXPropertyItem::GetSignRect(CRect rowRect) const
{
    const gx::RowMetrics m = Metrics();
    int right = m.border + m.margin + 10;
    if (m.categorized)
        right = m_treeLevel > 0 ? (m_treeLevel - 1) * m.Step() + m.border + m.margin + 10 : m.border - 3;
    // The sign is a 9 x 9 square about the row's middle: in a row 20 high it runs from 6 to 15
    // below the top.
    const int top = rowRect.top + rowRect.Height() / 2 - 4;
    return CRect(right - 9, top, right, top + 9);
}

// ---- categories ----------------------------------------------------------------------------------------------

TGXCategoryItem::TGXCategoryItem(int id, const CString& name, int image) : TGXPropertyItem(id), m_image(image)
{
    SetName(name);
}

bool TGXCategoryItem::LabelStopsAtColumn() const
{
    const gx::RowMetrics m = Metrics();
    return !m_valueText.empty() || (m.categoryLine && m.categoryVerticalBar);
}

CRect TGXCategoryItem::GetLabelRect(CRect* rowRect, TGXVisibleDeepIterator)
{
    const gx::RowMetrics m = Metrics();
    // Unlike property rows, a category heading is not indented, whatever its level.
    const int left = rowRect->left + m.border + 1;
    return CRect(left, rowRect->top, LabelStopsAtColumn() ? left + m.labelWidth : rowRect->right, rowRect->bottom);
}

CRect TGXCategoryItem::GetManuallyDisableRect(CRect* rowRect, TGXVisibleDeepIterator)
{
    const gx::RowMetrics m = Metrics();
    const int left = rowRect->left + m.border + m.margin + 1;
    const int side = rowRect->Height() - 4;
    return CRect(left, rowRect->top + 2, left + side, rowRect->top + 2 + side);
}

// A sub-category counts its full level, so one at level 1 lines up with childless properties at
// level 2 in the categorized view.
int TGXSubCategoryItem::GetLabelShift(TGXVisibleDeepIterator) { return GetTreeLevel() * Metrics().Step(); }

CRect TGXSubCategoryItem::GetLabelRect(CRect* rowRect, TGXVisibleDeepIterator row)
{
    const gx::RowMetrics m = Metrics();
    // Only the left edge follows the shift; the right one stays at the label column or the row's
    // end.
    return CRect(rowRect->left + GetLabelShift(row) + m.border + 1, rowRect->top,
                 LabelStopsAtColumn() ? m.border + m.labelWidth + 1 : rowRect->right, rowRect->bottom);
}

CRect TGXSubCategoryItem::GetManuallyDisableRect(CRect* rowRect, TGXVisibleDeepIterator row)
{
    const gx::RowMetrics m = Metrics();
    const int left = rowRect->left + GetLabelShift(row) + m.border + m.margin + 1;
    const int side = rowRect->Height() - 4;
    return CRect(left, rowRect->top + 2, left + side, rowRect->top + 2 + side);
}

// ---- hot links -----------------------------------------------------------------------------------------------

TGXHotLinkItem::TGXHotLinkItem(int id) : TGXPropertyItem(id) { SetTextColor(0xFF0000); }

CRect TGXHotLinkItem::GetLabelRect(CRect* rowRect, TGXVisibleDeepIterator row)
{
    const gx::RowMetrics m = Metrics();
    return CRect(rowRect->left + m.border + GetLabelShift(row) + 1, rowRect->top, rowRect->right, rowRect->bottom);
}

CRect TGXHotLinkItem::GetLinkRect(CRect* rowRect, TGXVisibleDeepIterator row, int nameWidth)
{
    CRect link = GetLabelRect(rowRect, row);
    link.right = rowRect->right;
    link.DeflateRect(3, 0);
    // With a label from 20 to 200 the deflated area is 23 to 197: a name 60 wide gives a link from
    // 137 to 197, one 300 wide is cut to start at 23.
    link.left = std::max<int>(link.right - nameWidth, link.left);
    return link;
}

// ---- tree queries --------------------------------------------------------------------------------------------

namespace gx {

// Looks only at the children's own visible flags, so a collapsed row still counts as having
// visible children and keeps its indentation.
bool HasOneVisibleChild(const TGXDeepIterator& row)
{
    TGXWrappedItemCollection* children = row.GetChildren();
    if (!children)
        return false;
    for (TGXSiblingIterator child = children->sbegin(); !child.IsEnd(); ++child)
        if ((*child)->IsVisible())
            return true;
    return false;
}

bool IsAncestorManuallyDisabled(const TGXDeepIterator& row)
{
    // The walk starts at the parent, so the row's own check box has no say, and it ends when a
    // root level yields its end position.
    for (TGXDeepIterator up = row.GetParentIterItem(); !up.IsEnd(); up = up.GetParentIterItem())
        if (!(*up)->GetManuallyDisabledVariable())
            return true;
    return false;
}

// Sub-category headings derive from the category class, so one cast covers both; a null row gives
// false.
bool IsCategory(const TGXPropertyItem* row) { return dynamic_cast<const TGXCategoryItem*>(row) != nullptr; }

}
