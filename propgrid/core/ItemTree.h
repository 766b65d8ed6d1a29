#pragma once
// The item tree: a level (TGXWrappedItemCollection) is an ordered list of nodes (TGXItemWrapper); each node
// holds one reference to its row and owns the level of the row's children. A row goes with the last node that
// holds it, so the tree and the flat list of the flat display modes can share rows.
#include <memory>

#include "propgrid/core/Iterators.h"

class TGX_API TGXItemWrapper {
public:
    TGXItemWrapper();
    virtual ~TGXItemWrapper();
    TGXItemWrapper(const TGXItemWrapper&) = delete;
    TGXItemWrapper& operator=(const TGXItemWrapper&) = delete;

    void SetItem(TGXPropertyItem* row);
    TGXPropertyItem* GetItem() const { return m_item; }
    // Records the level that holds this node and the node's own position in it.
    void SetParent(TGXWrappedItemCollection* owner, TGXNodePos ownPosition);
    TGXWrappedItemCollection* GetOwner() const { return m_owner; }
    TGXWrappedItemCollection* GetChildren() const { return m_children; }
    TGXDeepIterator GetParentIterItem() const;
    TGXDeepIterator AddChild(TGXPropertyItem* row);

private:
    friend class TGXWrappedItemCollection;
    friend class gx::GridView;  // swaps the contents of two nodes
    TGXPropertyItem* m_item = nullptr;
    TGXWrappedItemCollection* m_children;
    TGXWrappedItemCollection* m_owner = nullptr;
};

class TGX_API TGXWrappedItemCollection {
public:
    TGXWrappedItemCollection();
    virtual ~TGXWrappedItemCollection();
    TGXWrappedItemCollection(const TGXWrappedItemCollection&) = delete;
    TGXWrappedItemCollection& operator=(const TGXWrappedItemCollection&) = delete;

    TGXNodePos begin() { return m_list.begin(); }
    TGXNodePos end() { return m_list.end(); }
    int size() const { return static_cast<int>(m_list.size()); }
    bool empty() const { return m_list.empty(); }
    // The n-th node, null outside the level.
    TGXItemWrapper* operator[](int n);

    TGXDeepIterator dbegin(bool bounded = false);
    const TGXDeepIterator& dend() const { return *m_dend; }
    TGXVisibleDeepIterator vbegin();
    const TGXVisibleDeepIterator& vend() const { return *m_vend; }
    TGXSiblingIterator sbegin() { return TGXSiblingIterator(m_list.begin(), this); }
    TGXSiblingIterator send() { return TGXSiblingIterator(m_list.end(), this); }
    TGXVisibleSiblingIterator svbegin();
    TGXVisibleSiblingIterator svend();

    // The first row below this level (pre-order) with that id; dend when none.
    TGXDeepIterator find(int id);
    // A new node for row (one reference more) before pos.
    TGXDeepIterator Insert(TGXNodePos pos, TGXPropertyItem* row);
    // Removes the row's node with its subtree. Gives the row that took its place, else the row before it, else
    // the first row of the level the row before belongs to.
    TGXDeepIterator Delete(TGXDeepIterator& row);
    void clear();
    // Orders this level (not the levels below) by the rows' names, exactly and stably.
    void sort();

    void SetParentIterWItem(TGXNodePos parent);
    TGXNodePos GetParentIterWItem() const { return m_parentPos; }
    bool HasParent() const { return !m_noParent; }
    TGXItemWrapper* GetParentWItem() const { return m_noParent ? nullptr : *m_parentPos; }
    TGXWrappedItemCollection* GetParentWItemCollection() const;
    TGXPropertyItem* GetParentProperty() const;

private:
    TGXNodeList m_list;
    TGXNodePos m_parentPos{};
    bool m_noParent = true;
    std::unique_ptr<TGXVisibleDeepIterator> m_vend;
    std::unique_ptr<TGXDeepIterator> m_dend;
};

// Orders rows by name with an exact character comparison.
struct TGX_API TGXNameCompare {
    bool operator()(const TGXItemWrapper* a, const TGXItemWrapper* b) const;
};
