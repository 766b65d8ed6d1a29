/*
 * Walks the row tree in three ways: over all rows in pre-order, over the rows a user can see, and
 * along one level. An iterator is a list position plus the level it belongs to, and it climbs
 * through the level's link to its parent node. It is at the end when it has no level or stands at
 * its level's end. Stepping forward from the end stays there, while stepping back from the first
 * root row gives the end, and one more step back gives the last row. Positions point into the live
 * lists, so deleting a node invalidates the iterators standing on it.
 */
#include "propgrid/core/Iterators.h"

#include "propgrid/core/ItemTree.h"
#include "propgrid/core/PropertyItem.h"

namespace {
// n single steps forward or back from a copy of it.
template <class It> It Stepped(It it, int n, bool forward)
{
    for (int i = 0; i < n; ++i)
        forward ? ++it : --it;
    return it;
}
}

// ---- deep ----------------------------------------------------------------------------------------------------

TGXDeepIterator::TGXDeepIterator(const TGXSiblingIterator& sibling) : m_pos(sibling.m_pos), m_level(sibling.m_level) {}

// Without a level, the node at pos supplies it, so pos must then stand on a node and not at an
// end. A bounded iterator remembers this level and does not climb out of it when stepping forward.
TGXDeepIterator::TGXDeepIterator(TGXNodePos pos, TGXWrappedItemCollection* level, bool bounded)
    : m_pos(pos), m_level(level ? level : (*pos)->GetOwner()), m_bound(bounded ? m_level : nullptr)
{
}

bool TGXDeepIterator::IsEnd() const { return !m_level || m_pos == m_level->end(); }

TGXPropertyItem* TGXDeepIterator::operator*() const { return IsEnd() ? nullptr : (*m_pos)->GetItem(); }

TGXItemWrapper* TGXDeepIterator::GetItemWrapper() const { return IsEnd() ? nullptr : *m_pos; }

bool TGXDeepIterator::operator==(const TGXDeepIterator& other) const
{
    // Positions of different lists must not be compared, so the levels are tested first. Two
    // iterators without a level are equal, but one without a level differs from the end of a real
    // level.
    if (!m_level || !other.m_level)
        return !m_level && !other.m_level;
    return m_level == other.m_level && m_pos == other.m_pos;
}

TGXDeepIterator& TGXDeepIterator::operator++()
{
    if (IsEnd())
        return *this;
    TGXWrappedItemCollection* children = (*m_pos)->GetChildren();
    if (!children->empty()) {
        m_level = children;
        m_pos = children->begin();
        return *this;
    }
    return *this >> 1;
}

// Goes past the row's whole subtree to what follows it; the number is ignored. With A(a1, a2), B:
// from a2 the step reaches the end of A's children, climbs to A, and the next turn steps on to B.
// An unbounded walk therefore finishes at the end of the root level, whichever level it began in.
TGXDeepIterator& TGXDeepIterator::operator>>(int)
{
    if (IsEnd())
        return *this;
    for (;;) {
        ++m_pos;
        if (m_pos != m_level->end() || (m_bound && m_level == m_bound) || !m_level->HasParent())
            return *this;
        ToParent();
    }
}

void TGXDeepIterator::ToParent()
{
    // The parent position is read first, because the next line replaces the level it comes from.
    const TGXNodePos parent = m_level->GetParentIterWItem();
    m_level = (*parent)->GetOwner();
    m_pos = parent;
}

TGXDeepIterator& TGXDeepIterator::operator--()
{
    if (!m_level)
        return *this;
    // Before the first row of a level comes its parent, or the end when the level is the root.
    if (m_pos == m_level->begin()) {
        if (m_level->HasParent())
            ToParent();
        else
            m_pos = m_level->end();
        return *this;
    }
    --m_pos;
    // In pre-order the row just before is the last descendant of the previous sibling, so the walk
    // follows last children down to a row without any.
    for (TGXWrappedItemCollection* children = (*m_pos)->GetChildren(); !children->empty();
         children = (*m_pos)->GetChildren()) {
        m_level = children;
        m_pos = std::prev(children->end());
    }
    return *this;
}

TGXDeepIterator TGXDeepIterator::operator++(int) { TGXDeepIterator old = *this; ++*this; return old; }
TGXDeepIterator TGXDeepIterator::operator--(int) { TGXDeepIterator old = *this; --*this; return old; }

TGXDeepIterator TGXDeepIterator::operator+(int n) const { return Stepped(*this, n, true); }

TGXDeepIterator TGXDeepIterator::operator-(int n) const { return Stepped(*this, n, false); }

bool TGXDeepIterator::operator<(const TGXDeepIterator& other) const
{
    // The order is found by walking forward, so the cost grows with the distance. The walk starts
    // on this row itself, so equal rows give true, and it stops at the end, so no row compares as
    // less than an end.
    for (TGXDeepIterator walk = *this; !walk.IsEnd(); ++walk)
        if (walk == other)
            return true;
    return false;
}

TGXDeepIterator TGXDeepIterator::GetParentIterItem() const
{
    if (!m_level)
        return TGXDeepIterator();
    if (!m_level->HasParent())
        return TGXDeepIterator(m_level->end(), m_level);
    // A null level makes the constructor look up the level that holds the parent.
    return TGXDeepIterator(m_level->GetParentIterWItem(), nullptr);
}

bool TGXDeepIterator::HasParent() const { return m_level && m_level->HasParent(); }

// Counts the levels above, so a root row has depth 0 and its child depth 1.
int TGXDeepIterator::GetDepth() const
{
    int depth = 0;
    for (TGXWrappedItemCollection* level = m_level; level && level->HasParent();
         level = level->GetParentWItemCollection())
        ++depth;
    return depth;
}

TGXWrappedItemCollection* TGXDeepIterator::GetChildren() const { return IsEnd() ? nullptr : (*m_pos)->GetChildren(); }

// ---- visible deep --------------------------------------------------------------------------------------------

TGXVisibleDeepIterator::TGXVisibleDeepIterator(TGXNodePos pos, TGXWrappedItemCollection* level)
    : TGXDeepIterator(pos, level)
{
    SkipHidden();
}

TGXVisibleDeepIterator::TGXVisibleDeepIterator(const TGXDeepIterator& other) : TGXDeepIterator(other) { SkipHidden(); }

TGXVisibleDeepIterator& TGXVisibleDeepIterator::operator=(const TGXDeepIterator& other)
{
    TGXDeepIterator::operator=(other);
    SkipHidden();
    return *this;
}

void TGXVisibleDeepIterator::SkipHidden()
{
    // A hidden row is passed together with its subtree, so its children are not considered even if
    // they are visible themselves.
    while (!IsEnd() && !(**this)->IsVisible())
        *this >> 1;
}

TGXVisibleDeepIterator& TGXVisibleDeepIterator::operator++()
{
    // Children are entered only below a visible, expanded row. With A collapsed over a1, then B
    // hidden over b1, then C: from A the first turn passes a1 and lands on B, the second passes b1
    // and lands on C.
    do {
        if (IsEnd())
            return *this;
        const TGXPropertyItem* row = **this;
        if (row->IsVisible() && row->IsExpanded())
            TGXDeepIterator::operator++();
        else
            *this >> 1;
    } while (!IsEnd() && !(**this)->IsVisible());
    return *this;
}

TGXVisibleDeepIterator& TGXVisibleDeepIterator::operator--()
{
    do {
        if (!m_level)
            return *this;
        if (m_pos == m_level->begin()) {
            if (m_level->HasParent())
                ToParent();
            else
                m_pos = m_level->end();
            // In a do loop this goes to the test at the bottom: a visible parent or the end is the
            // result, and a hidden parent sends the walk further back.
            continue;
        }
        --m_pos;
        if (!(**this)->IsVisible())
            continue;
        // Down to the last visible row of each expanded level below.
        for (;;) {
            TGXPropertyItem* row = **this;
            TGXWrappedItemCollection* children = (*m_pos)->GetChildren();
            // The same condition as in the step forward, so that both directions meet the same
            // rows.
            if (!row->IsExpanded() || children->empty())
                break;
            TGXNodePos last = children->end();
            bool found = false;
            // Trailing hidden children are passed over. With A expanded over a1 and a hidden a2,
            // stepping back from the row after A gives a1; if a1 were hidden too, it would give A.
            while (last != children->begin()) {
                --last;
                if ((*last)->GetItem()->IsVisible()) {
                    found = true;
                    break;
                }
            }
            if (!found)
                break;
            m_level = children;
            m_pos = last;
        }
    } while (!IsEnd() && !(**this)->IsVisible());
    return *this;
}

TGXVisibleDeepIterator TGXVisibleDeepIterator::operator++(int) { TGXVisibleDeepIterator old = *this; ++*this; return old; }
TGXVisibleDeepIterator TGXVisibleDeepIterator::operator--(int) { TGXVisibleDeepIterator old = *this; --*this; return old; }

// Stepped copies the iterator with its own type, so n counts visible rows here, not tree rows.
TGXVisibleDeepIterator TGXVisibleDeepIterator::operator+(int n) const { return Stepped(*this, n, true); }

TGXVisibleDeepIterator TGXVisibleDeepIterator::operator-(int n) const { return Stepped(*this, n, false); }

// ---- siblings ------------------------------------------------------------------------------------------------

TGXSiblingIterator::TGXSiblingIterator(const TGXDeepIterator& deep)
    : m_pos(deep.GetIterator()), m_level(deep.GetCollection())
{
}

bool TGXSiblingIterator::IsEnd() const { return !m_level || m_pos == m_level->end(); }

TGXPropertyItem* TGXSiblingIterator::operator*() const { return IsEnd() ? nullptr : (*m_pos)->GetItem(); }

bool TGXSiblingIterator::operator==(const TGXSiblingIterator& other) const
{
    if (!m_level || !other.m_level)
        return !m_level && !other.m_level;
    return m_level == other.m_level && m_pos == other.m_pos;
}

TGXSiblingIterator& TGXSiblingIterator::operator++()
{
    if (!IsEnd())
        ++m_pos;
    return *this;
}

TGXSiblingIterator& TGXSiblingIterator::operator--()
{
    if (!m_level)
        return *this;
    // The level works as a ring going back: the first row leads to the end, and the end to the
    // last row. An empty level stays at the end.
    m_pos = m_pos == m_level->begin() ? m_level->end() : std::prev(m_pos);
    return *this;
}

TGXSiblingIterator TGXSiblingIterator::operator+(int n) const { return Stepped(*this, n, true); }

TGXSiblingIterator TGXSiblingIterator::operator-(int n) const { return Stepped(*this, n, false); }

// Needs no skipping, since a visible deep iterator already passes hidden rows when it is built or
// assigned.
TGXVisibleSiblingIterator::TGXVisibleSiblingIterator(const TGXVisibleDeepIterator& deep) : TGXSiblingIterator(deep) {}

TGXVisibleSiblingIterator& TGXVisibleSiblingIterator::operator=(const TGXSiblingIterator& other)
{
    TGXSiblingIterator::operator=(other);
    // TGXWrappedItemCollection::svbegin relies on this to start on the first visible row of its
    // level, or at the end when all are hidden.
    SkipHiddenForward();
    return *this;
}

void TGXVisibleSiblingIterator::SkipHiddenForward()
{
    while (!IsEnd() && !(**this)->IsVisible())
        TGXSiblingIterator::operator++();
}

TGXVisibleSiblingIterator& TGXVisibleSiblingIterator::operator++()
{
    TGXSiblingIterator::operator++();
    SkipHiddenForward();
    return *this;
}

TGXVisibleSiblingIterator& TGXVisibleSiblingIterator::operator--()
{
    // The end stops the loop too, so stepping back from the first visible row gives the end even
    // when hidden rows stand before it.
    do
        TGXSiblingIterator::operator--();
    while (!IsEnd() && !(**this)->IsVisible());
    return *this;
}

TGXVisibleSiblingIterator TGXVisibleSiblingIterator::operator+(int n) const { return Stepped(*this, n, true); }

TGXVisibleSiblingIterator TGXVisibleSiblingIterator::operator-(int n) const { return Stepped(*this, n, false); }
