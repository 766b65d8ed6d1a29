#pragma once
// Positions in the item tree. A deep iterator walks the whole tree in pre-order, a visible one only what the
// grid shows (hidden rows are skipped with their subtrees, collapsed rows are shown without theirs), sibling
// iterators walk one level. An iterator at the end of a level names no row; so does a default-constructed one,
// which equals only other default-constructed iterators and never moves.
#include <list>

#include "propgrid/TgxApi.h"

class TGXItemWrapper;
class TGXWrappedItemCollection;
class TGXPropertyItem;
class TGXSiblingIterator;
namespace gx { class GridView; }

using TGXNodeList = std::list<TGXItemWrapper*>;
using TGXNodePos = TGXNodeList::iterator;

class TGX_API TGXDeepIterator {
public:
    TGXDeepIterator() = default;
    TGXDeepIterator(const TGXSiblingIterator& sibling);
    // level null: the level is the node's own; bounded: the walk stays inside level and its descendants.
    TGXDeepIterator(TGXNodePos pos, TGXWrappedItemCollection* level, bool bounded = false);
    virtual ~TGXDeepIterator() = default;
    TGXDeepIterator(const TGXDeepIterator&) = default;
    TGXDeepIterator& operator=(const TGXDeepIterator&) = default;

    // The row, null at an end position.
    TGXPropertyItem* operator*() const;
    TGXPropertyItem* operator->() const { return **this; }
    bool operator==(const TGXDeepIterator& other) const;
    bool operator!=(const TGXDeepIterator& other) const { return !(*this == other); }
    TGXDeepIterator& operator++();
    TGXDeepIterator operator++(int);
    TGXDeepIterator& operator--();
    TGXDeepIterator operator--(int);
    TGXDeepIterator operator+(int n) const;
    TGXDeepIterator operator-(int n) const;
    // True when other is reached walking forward from here (a row compared with itself included).
    bool operator<(const TGXDeepIterator& other) const;

    // The parent row; at a root level the end of that level.
    TGXDeepIterator GetParentIterItem() const;
    bool HasParent() const;
    int GetDepth() const;
    // The level of the row's children (null at an end position), and the level of the row.
    TGXWrappedItemCollection* GetChildren() const;
    TGXWrappedItemCollection* GetCollection() const { return m_level; }
    bool IsEnd() const;

protected:
    friend class TGXWrappedItemCollection;
    friend class gx::GridView;
    friend class TGXSiblingIterator;
    // Steps over the row's subtree to the next row in pre-order.
    TGXDeepIterator& operator>>(int);
    TGXItemWrapper* GetItemWrapper() const;
    TGXNodePos GetIterator() const { return m_pos; }
    void ToParent();

    TGXNodePos m_pos{};
    TGXWrappedItemCollection* m_level = nullptr;
    TGXWrappedItemCollection* m_bound = nullptr;
};

class TGX_API TGXVisibleDeepIterator : public TGXDeepIterator {
public:
    TGXVisibleDeepIterator() = default;
    // Both move on to the next visible row when the position names a hidden one.
    TGXVisibleDeepIterator(TGXNodePos pos, TGXWrappedItemCollection* level);
    TGXVisibleDeepIterator(const TGXDeepIterator& other);
    TGXVisibleDeepIterator& operator=(const TGXDeepIterator& other);

    TGXVisibleDeepIterator& operator++();
    TGXVisibleDeepIterator operator++(int);
    TGXVisibleDeepIterator& operator--();
    TGXVisibleDeepIterator operator--(int);
    TGXVisibleDeepIterator operator+(int n) const;
    TGXVisibleDeepIterator operator-(int n) const;

private:
    void SkipHidden();
};

class TGX_API TGXSiblingIterator {
public:
    TGXSiblingIterator() = default;
    TGXSiblingIterator(TGXNodePos pos, TGXWrappedItemCollection* level) : m_pos(pos), m_level(level) {}
    TGXSiblingIterator(const TGXDeepIterator& deep);
    virtual ~TGXSiblingIterator() = default;
    TGXSiblingIterator(const TGXSiblingIterator&) = default;
    TGXSiblingIterator& operator=(const TGXSiblingIterator&) = default;

    TGXPropertyItem* operator*() const;
    TGXPropertyItem* operator->() const { return **this; }
    bool operator==(const TGXSiblingIterator& other) const;
    bool operator!=(const TGXSiblingIterator& other) const { return !(*this == other); }
    TGXSiblingIterator& operator++();
    TGXSiblingIterator& operator--();
    TGXSiblingIterator operator+(int n) const;
    TGXSiblingIterator operator-(int n) const;
    TGXDeepIterator GetParentIterItem() const { return TGXDeepIterator(*this).GetParentIterItem(); }
    bool HasParent() const { return TGXDeepIterator(*this).HasParent(); }
    TGXWrappedItemCollection* GetChildren() const { return TGXDeepIterator(*this).GetChildren(); }
    TGXWrappedItemCollection* GetCollection() const { return m_level; }
    bool IsEnd() const;

protected:
    friend class TGXDeepIterator;
    TGXNodePos m_pos{};
    TGXWrappedItemCollection* m_level = nullptr;
};

class TGX_API TGXVisibleSiblingIterator : public TGXSiblingIterator {
public:
    TGXVisibleSiblingIterator() = default;
    TGXVisibleSiblingIterator(const TGXVisibleDeepIterator& deep);
    // Moves on to the next visible sibling when the position names a hidden one.
    TGXVisibleSiblingIterator& operator=(const TGXSiblingIterator& other);

    TGXVisibleSiblingIterator& operator++();
    TGXVisibleSiblingIterator& operator--();
    TGXVisibleSiblingIterator operator+(int n) const;
    TGXVisibleSiblingIterator operator-(int n) const;

private:
    void SkipHiddenForward();
};
