#pragma once
// The typed value of a property row. A value binds a variable of the host (or storage of its own), turns it
// into text for display, tooltips and editors, reads edited text back into it, draws itself into the value
// cell, and holds the permitted choices (restricted values) that list, check-box and radio editors offer.
// Type ids are handed out at run time by the value factories; the statics below hold the current ones.
#include <map>
#include <vector>

#include "framework/core/COleDateTime.h"
#include "framework/core/CString.h"
#include "framework/core/WinTypes.h"
#include "framework/win32/GdiGeometry.h"
#include "propgrid/core/BitVector.h"
#include "propgrid/core/GridHost.h"
#include "propgrid/core/Iterators.h"

class CDC;
class CFont;
class TGXPropertyLook;

class TGX_API TGXPropertyValue {
public:
    // The type ids of the current generation of the built-in factories (0 before any was registered).
    static int CSTRING, STLSTRING, BOOL, INT, UINT, DOUBLE, FLOAT, SHORT, USHORT, CHAR, ENUM, BITSET;
    // The texts of a Boolean value without texts of its own: "False", "True".
    static CString m_defaultBool[2];

    TGXPropertyValue(int id, int type);
    virtual ~TGXPropertyValue();
    TGXPropertyValue(const TGXPropertyValue&) = delete;
    TGXPropertyValue& operator=(const TGXPropertyValue&) = delete;

#ifdef _WIN32
    virtual void OnDraw(CDC* dc, CRect cell, TGXDeepIterator& row, bool drawText);
#endif
    // The text of the stored data; an ENUM value also writes the matched number to outValue (when not null).
    // Throws CInvalidArgException for a Boolean or restricted number without the restricted value it names.
    virtual CString GetStringValue(int* outValue);
    virtual CString GetDisplayString();
    // Reads text into the stored data; text that does not read leaves the data as it was.
    virtual void _SetStringValue(CString text);
#ifdef _WIN32
    virtual CRect GetStringValueRect(CDC* dc, CFont* font, CRect& cell, CPoint& point);
    virtual CSize GetTooltipStringSize(CDC* dc, CRect& cell, CPoint& point);
#endif
    // Binds the value to data (its own storage, freshly made, when owned).
    virtual void ChangeDataPointer(void* data, bool owned);
    virtual CString GetTooltipString(int line);

    // The host's way to write a row: reads the text, then tells the control.
    void SetStringValue(CString text);
    // The editors' way: through the look's transformation, without notification.
    void UpdateStringValue(CString text);
#ifdef _WIN32
    void DrawValue(CDC* dc, CRect& cell, TGXDeepIterator& row, bool drawText);
#endif
    void SetLook(TGXPropertyLook* look);
    TGXPropertyLook* GetLook() const { return m_look; }

    int GetRestrictedValueCount() const;
    // Throws CInvalidArgException for an index outside 0 .. count - 1.
    TGXPropertyValue* GetRestrictedValue(int index);
    void AddRestrictedValue(const wchar_t* text, int value);
    TGXPropertyValue* AddRestrictedValue(int type, void* data, const wchar_t* label);
    // One sub-value of type per data pointer of the null-terminated list that follows.
    void RestrictValues(int type, ...);
    void ClearRestrictedValues();

    int GetType() const { return m_type; }
    int GetID() const { return m_id; }
    void SetPrecision(int digits) { m_precision = digits; }
    int GetPrecision() const { return m_precision; }
    void SetLabel(const wchar_t* label) { m_label = label; }
    const CString& GetLabel() const { return m_label; }
    void SetGroupedValueSeparator(wchar_t separator) { m_separator = separator; }
    wchar_t GetGroupedValueSeparator() const { return m_separator; }
    void SetPropCtrl(gx::GridHost* control) { m_control = control; }
    gx::GridHost* GetPropCtrl() const { return m_control; }
    bool IsManaged() const { return m_ownsData; }
    void* GetData() const { return m_data; }
    const TGXDeepIterator& GetIterItem() const { return m_ownerItem; }
    void SetIterItem(TGXDeepIterator row) { m_ownerItem = row; }

protected:
    void NotifySetStringValueToPropCtrl();
    // Splits text over the owner row's children as the grouped rows show it.
    void CheckGroupedProperty(CString& text);
    // The text that drawing shows: as GetStringValue, but nothing where that would throw.
    CString DrawnText();
    // How a kind with a typed pointer of its own binds it: to data, or to fresh storage holding make() when owned;
    // storage it owned before is freed.
    template <class T, class Make> static void BindTyped(T*& bound, bool& owns, void* data, bool owned, Make make)
    {
        if (owns)
            delete bound;
        owns = owned;
        bound = owned ? new T(make()) : static_cast<T*>(data);
    }

private:
    bool IsRestrictedNumber() const;
    // The restricted value whose id the stored number names, null when there is none.
    TGXPropertyValue* RestrictedById(int id);
    // Drops the default Boolean pair before the host's own texts are added.
    void DropDefaultBoolPair();
    void FreeData();
    // A BOOL sub-value of this bit set changed: its bit follows it.
    void FollowSubValue(TGXPropertyValue* bit);

    TGXDeepIterator m_ownerItem;
    int m_type;
    void* m_data = nullptr;
    std::map<std::wstring, int> m_textToValue;
    std::vector<TGXPropertyValue*> m_restricted;
    int m_id;
    TGXPropertyLook* m_look = nullptr;
    bool m_ownsData = false;
    int m_precision = 2;
    gx::GridHost* m_control = nullptr;
    wchar_t m_separator = L';';
    CString m_label;
    // The bit set whose bit this BOOL sub-value is bound to, null for any other value.
    TGXPropertyValue* m_bitsetOwner = nullptr;
};

class TGX_API TGXRGBPropertyValue : public TGXPropertyValue {
public:
    static int COLORRGB;
    TGXRGBPropertyValue(int id, int type) : TGXPropertyValue(id, type) {}
    ~TGXRGBPropertyValue() override { ChangeDataPointer(nullptr, false); }
#ifdef _WIN32
    void OnDraw(CDC* dc, CRect cell, TGXDeepIterator& row, bool drawText) override;
    CRect GetStringValueRect(CDC* dc, CFont* font, CRect& cell, CPoint& point) override;
#endif
    CString GetStringValue(int* outValue) override;
    void _SetStringValue(CString text) override;
    void ChangeDataPointer(void* data, bool owned) override;
    COLORREF GetColor() const { return m_colour ? *m_colour : 0; }
    void SetColor(COLORREF colour);

private:
    COLORREF* m_colour = nullptr;
    bool m_ownsColour = false;
};

class TGX_API TGXDateTimePropertyValue : public TGXPropertyValue {
public:
    static int DATE, TIME;
    // The pictures of dates and times, made from the user's locale by the first value of this kind.
    static CString m_dateFormat, m_timeFormat;
    TGXDateTimePropertyValue(int id, int type);
    ~TGXDateTimePropertyValue() override { ChangeDataPointer(nullptr, false); }
#ifdef _WIN32
    void OnDraw(CDC* dc, CRect cell, TGXDeepIterator& row, bool drawText) override;
#endif
    CString GetStringValue(int* outValue) override;
    void ChangeDataPointer(void* data, bool owned) override;
    COleDateTime* GetTime() const { return m_time; }
    bool DoesDisplayTime() const { return GetType() == TIME; }

private:
    COleDateTime* m_time = nullptr;
    bool m_ownsTime = false;
};

class TGX_API TGXHotKeyPropertyValue : public TGXPropertyValue {
public:
    static int HOTKEY;
    TGXHotKeyPropertyValue(int id, int type) : TGXPropertyValue(id, type) {}
    ~TGXHotKeyPropertyValue() override { ChangeDataPointer(nullptr, false); }
#ifdef _WIN32
    void OnDraw(CDC* dc, CRect cell, TGXDeepIterator& row, bool drawText) override;
#endif
    CString GetStringValue(int* outValue) override;
    void ChangeDataPointer(void* data, bool owned) override;
    // Virtual key in the low word, modifier flags (1 Shift, 2 Ctrl, 4 Alt, 8 extended) in the high word.
    DWORD* GetHotKey() const { return m_hotKey; }

private:
    DWORD* m_hotKey = nullptr;
    bool m_ownsHotKey = false;
};
