/*
 * Builds and takes apart the row tree. A level owns its nodes and a node owns the level of its
 * children, so deleting one node takes its whole subtree along. The way up runs from a level to
 * the list position of its parent node, and from that node to the level holding it. Insert sets
 * both links, and the iterators rely on them to climb.
 */
#include "propgrid/core/ItemTree.h"

#include "propgrid/core/PropertyItem.h"

// ---- node ----------------------------------------------------------------------------------------------------

TGXItemWrapper::TGXItemWrapper() : m_children(new TGXWrappedItemCollection) {}

TGXItemWrapper::~TGXItemWrapper()
{
    delete m_children;
    if (m_item)
        m_item->Release();
}

void TGXItemWrapper::SetItem(TGXPropertyItem* row)
{
    // The new reference is taken before the old one is given back, so setting the row the node
    // already holds cannot drop its count to zero in between.
    if (row)
        row->AddRef();
    if (m_item)
        m_item->Release();
    m_item = row;
}

void TGXItemWrapper::SetParent(TGXWrappedItemCollection* owner, TGXNodePos ownPosition)
{
    m_owner = owner;
    m_children->SetParentIterWItem(ownPosition);
}

TGXDeepIterator TGXItemWrapper::GetParentIterItem() const
{
    // The parent depends on the level alone, so the owner's end position serves as well as the
    // node's own.
    return m_owner ? TGXDeepIterator(m_owner->end(), m_owner).GetParentIterItem() : TGXDeepIterator();
}

TGXDeepIterator TGXItemWrapper::AddChild(TGXPropertyItem* row) { return m_children->Insert(m_children->end(), row); }

// ---- level ---------------------------------------------------------------------------------------------------

TGXWrappedItemCollection::TGXWrappedItemCollection()
    : m_vend(new TGXVisibleDeepIterator(m_list.end(), this)), m_dend(new TGXDeepIterator(m_list.end(), this))
{
}

TGXWrappedItemCollection::~TGXWrappedItemCollection() { clear(); }

TGXItemWrapper* TGXWrappedItemCollection::operator[](int n)
{
    if (n < 0 || n >= size())
        return nullptr;
    return *std::next(m_list.begin(), n);
}

TGXDeepIterator TGXWrappedItemCollection::dbegin(bool bounded) { return TGXDeepIterator(m_list.begin(), this, bounded); }

TGXVisibleDeepIterator TGXWrappedItemCollection::vbegin() { return TGXVisibleDeepIterator(m_list.begin(), this); }

TGXVisibleSiblingIterator TGXWrappedItemCollection::svbegin()
{
    TGXVisibleSiblingIterator first;
    first = sbegin();
    return first;
}

TGXVisibleSiblingIterator TGXWrappedItemCollection::svend()
{
    TGXVisibleSiblingIterator last;
    last = send();
    return last;
}

TGXDeepIterator TGXWrappedItemCollection::find(int id)
{
    for (TGXDeepIterator walk = dbegin(); !walk.IsEnd(); ++walk)
        if ((*walk)->GetID() == id)
            return walk;
    return dend();
}

TGXDeepIterator TGXWrappedItemCollection::Insert(TGXNodePos pos, TGXPropertyItem* row)
{
    auto* node = new TGXItemWrapper;
    node->SetItem(row);
    const TGXNodePos placed = m_list.insert(pos, node);
    // The node's position exists only once it is in the list, so the links are set after the
    // insertion.
    node->SetParent(this, placed);
    return TGXDeepIterator(placed, this);
}

TGXDeepIterator TGXWrappedItemCollection::Delete(TGXDeepIterator& row)
{
    if (row.IsEnd())
        return row;
    // The predecessor lies outside the row's subtree, so it survives the deletion. The fresh
    // iterator carries no bound, which lets the later step forward climb. With A(a1, a2), B:
    // deleting a2 keeps a1, and a1 + 1 gives B; deleting B keeps a2, whose next is the end, so a2
    // itself is returned.
    const TGXDeepIterator before = TGXDeepIterator(row.GetIterator(), row.GetCollection()) - 1;
    TGXWrappedItemCollection* level = row.GetCollection();
    TGXItemWrapper* node = row.GetItemWrapper();
    level->m_list.erase(row.GetIterator());
    delete node;
    if (before.IsEnd())
        return before.GetCollection()->dbegin();
    const TGXDeepIterator after = before + 1;
    return after.IsEnd() ? before : after;
}

void TGXWrappedItemCollection::clear()
{
    TGXNodeList nodes;
    // The nodes leave the level before they are deleted, so code that runs while rows are released
    // finds the level already empty.
    nodes.swap(m_list);
    for (TGXItemWrapper* node : nodes)
        delete node;
}

void TGXWrappedItemCollection::sort() { m_list.sort(TGXNameCompare()); }

void TGXWrappedItemCollection::SetParentIterWItem(TGXNodePos parent)
{
    m_parentPos = parent;
    m_noParent = false;
}

TGXWrappedItemCollection* TGXWrappedItemCollection::GetParentWItemCollection() const
{
    return m_noParent ? nullptr : (*m_parentPos)->GetOwner();
}

TGXPropertyItem* TGXWrappedItemCollection::GetParentProperty() const
{
    return m_noParent ? nullptr : (*m_parentPos)->GetItem();
}

bool TGXNameCompare::operator()(const TGXItemWrapper* a, const TGXItemWrapper* b) const
{
    return a->GetItem()->GetName().str() < b->GetItem()->GetName().str();
}
