#pragma once
// Points, sizes and rectangles of windows and drawing surfaces.
// On Windows they extend the system's POINT, SIZE and RECT, so they pass straight to the API; natively they extend
// structs of the same layout, so that platform-free layout code can use them too. Every operation is written out
// here (none calls the API), so both builds compute the same results: a rectangle holds its left and top edges,
// not its right and bottom ones, and it is empty when it has no width or no height.
#ifdef _WIN32
#include <windows.h>
#else
#include <cstdint>
struct POINT { int32_t x; int32_t y; };
struct SIZE { int32_t cx; int32_t cy; };
struct RECT { int32_t left; int32_t top; int32_t right; int32_t bottom; };
#endif

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int width, int height) : SIZE{width, height} {}
    CSize(const SIZE& size) : SIZE(size) {}

    friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
    friend CSize operator+(const CSize& a, const CSize& b) { return CSize(a.cx + b.cx, a.cy + b.cy); }
    friend CSize operator-(const CSize& a, const CSize& b) { return CSize(a.cx - b.cx, a.cy - b.cy); }
};

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x, int y) : POINT{x, y} {}
    CPoint(const POINT& point) : POINT(point) {}

    void Offset(int dx, int dy) { x += dx; y += dy; }
    CPoint& operator+=(const CSize& by) { Offset(by.cx, by.cy); return *this; }
    CPoint& operator-=(const CSize& by) { Offset(-by.cx, -by.cy); return *this; }
    friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
    friend CPoint operator+(CPoint a, const CSize& b) { return a += b; }
    friend CPoint operator-(CPoint a, const CSize& b) { return a -= b; }
    friend CSize operator-(const CPoint& a, const CPoint& b) { return CSize(a.x - b.x, a.y - b.y); }
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rect) : RECT(rect) {}
    CRect(const POINT& topLeft, const SIZE& size)
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    CRect(const POINT& topLeft, const POINT& bottomRight)
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool PtInRect(const POINT& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void InflateRect(int dx, int dy) { InflateRect(dx, dy, dx, dy); }
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(const POINT& by) { OffsetRect(by.x, by.y); }
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    void NormalizeRect();
    // The overlap of a and b; false, and an all-zero rectangle, when they do not overlap.
    bool IntersectRect(const RECT& a, const RECT& b);
    // The smallest rectangle holding both; an empty one counts as nothing.
    bool UnionRect(const RECT& a, const RECT& b);

    operator RECT*() { return this; }
    operator const RECT*() const { return this; }
    friend bool operator==(const CRect& a, const CRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

inline void CRect::NormalizeRect() {
    if (left > right) { auto t = left; left = right; right = t; }
    if (top > bottom) { auto t = top; top = bottom; bottom = t; }
}

inline bool CRect::IntersectRect(const RECT& a, const RECT& b) {
    CRect overlap(a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                  a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom);
    if (CRect(a).IsRectEmpty() || CRect(b).IsRectEmpty() || overlap.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    *this = overlap;
    return true;
}

inline bool CRect::UnionRect(const RECT& a, const RECT& b) {
    const bool aEmpty = CRect(a).IsRectEmpty();
    const bool bEmpty = CRect(b).IsRectEmpty();
    if (aEmpty && bEmpty) {
        SetRectEmpty();
        return false;
    }
    if (aEmpty || bEmpty) {
        *this = aEmpty ? CRect(b) : CRect(a);
        return true;
    }
    SetRect(a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
            a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom);
    return true;
}
