#pragma once
// Command targets and their message maps: the part of command routing that needs no window, so that documents
// (which the engine builds natively) handle commands in the same way as windows do.
//
// A class declares DECLARE_MESSAGE_MAP() and lists its handlers between BEGIN_MESSAGE_MAP(Class, Base) and
// END_MESSAGE_MAP(). A command travels from target to target (view, document, child frame, main frame,
// application) by OnCmdMsg until one of them has a handler for it. Before a command is shown in a menu or on a
// toolbar, or carried out from an accelerator, its command-UI handler (ON_UPDATE_COMMAND_UI) may enable,
// check or rename it through a CCmdUI.
#include <cstdint>

#include "framework/core/WinTypes.h"

class CCmdTarget;
class CCmdUI;

constexpr int CN_COMMAND = 0;             // a command from a menu, an accelerator or a button click
constexpr int CN_UPDATE_COMMAND_UI = -1;  // asks for the state of a command; extra is the CCmdUI

// Filled by OnCmdMsg instead of calling the handler: tells whether, and where, a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

namespace zl::msgmap {

// One message or command being dispatched through a map.
struct Call {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    intptr_t result = 0;
    UINT id = 0;           // command or control id
    int code = 0;          // notification code of a command, CN_COMMAND or CN_UPDATE_COMMAND_UI
    void* extra = nullptr; // the CCmdUI of an update, the notification header of a WM_NOTIFY
};

using Thunk = void (*)(CCmdTarget* target, Call& call);

enum class Kind : unsigned char {
    End,
    Command,         // a command or control notification (code) from ids firstId..lastId
    UpdateCommandUi, // the state of commands firstId..lastId
    Message,         // a window message; registered messages name the variable that holds their number
    Notify,          // WM_NOTIFY with code from ids firstId..lastId
    NotifyReflect,   // WM_NOTIFY with code, reflected back to the control that sent it
    CommandReflect,  // WM_COMMAND notification code, reflected back to the control that sent it
    MessageReflect,  // WM_DRAWITEM, WM_CTLCOLOR... reflected back to the control they concern
};

struct Entry {
    Kind kind = Kind::End;
    UINT message = 0;
    int code = 0;
    UINT firstId = 0;
    UINT lastId = 0;
    const UINT* registeredMessage = nullptr;
    Thunk thunk = nullptr;

    bool CoversId(UINT id) const { return id >= firstId && id <= lastId; }
    UINT MessageNumber() const { return registeredMessage ? *registeredMessage : message; }
};

struct Map {
    const Map* (*base)();  // null at the root
    const Entry* entries;  // ends with an entry of kind End
};

// The entry of the given kind that handles call, searching the map and then its bases.
const Entry* FindEntry(const Map* map, Kind kind, const Call& call);

// The class whose member a handler is, so that a thunk can cast the target to it.
template <class> struct MemberOf;
template <class C, class R, class... A> struct MemberOf<R (C::*)(A...)> {
    using Class = C;
};
template <auto Fn> auto* Self(CCmdTarget* target)
{
    return static_cast<typename MemberOf<decltype(Fn)>::Class*>(target);
}

// Command thunks leave result non-zero when the command was handled; an "EX" handler answers that itself, so
// that a target can decline and let the command go on.
template <auto Fn> void CommandThunk(CCmdTarget* t, Call& c) { (Self<Fn>(t)->*Fn)(); c.result = 1; }
template <auto Fn> void CommandRangeThunk(CCmdTarget* t, Call& c) { (Self<Fn>(t)->*Fn)(c.id); c.result = 1; }
template <auto Fn> void CommandExThunk(CCmdTarget* t, Call& c) { c.result = (Self<Fn>(t)->*Fn)(c.id) ? 1 : 0; }
template <auto Fn> void UpdateThunk(CCmdTarget* t, Call& c) { (Self<Fn>(t)->*Fn)(static_cast<CCmdUI*>(c.extra)); }
template <auto Fn> void MessageThunk(CCmdTarget* t, Call& c) { c.result = (Self<Fn>(t)->*Fn)(c.wParam, c.lParam); }

constexpr Entry CommandEntry(int code, UINT first, UINT last, Thunk thunk)
{
    return Entry{Kind::Command, 0, code, first, last, nullptr, thunk};
}
constexpr Entry UpdateEntry(UINT first, UINT last, Thunk thunk)
{
    return Entry{Kind::UpdateCommandUi, 0, CN_UPDATE_COMMAND_UI, first, last, nullptr, thunk};
}
constexpr Entry MessageEntry(UINT message, Thunk thunk)
{
    return Entry{Kind::Message, message, 0, 0, 0, nullptr, thunk};
}
constexpr Entry RegisteredMessageEntry(const UINT* message, Thunk thunk)
{
    return Entry{Kind::Message, 0, 0, 0, 0, message, thunk};
}

}

// The state of one command as a menu item, a toolbar button or a control shows it. This base only records
// what the handlers asked for; the framework's menu, toolbar and window variants also apply it.
class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(bool on = true) { m_bEnabled = on; m_bEnableChanged = true; }
    virtual void SetCheck(int check = 1) { m_nCheck = check; }
    virtual void SetRadio(bool on = true) { SetCheck(on ? 1 : 0); }
    virtual void SetText(const wchar_t* text) { m_textSet = true; (void)text; }
    // The handler declines: the command goes on to the next target in the chain.
    void ContinueRouting() { m_bContinueRouting = true; }

    // Asks target (and the targets it routes to) for the state of m_nID. When no update handler enabled or
    // disabled the command and disableIfNoHandler is set, the command is enabled exactly when some target
    // handles it. Returns whether an update handler ran.
    bool DoUpdate(CCmdTarget* target, bool disableIfNoHandler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;     // position of the item in its menu or bar
    UINT m_nIndexMax = 0;  // number of items in that menu or bar
    bool m_bEnableChanged = false;
    bool m_bContinueRouting = false;
    bool m_bEnabled = true;
    bool m_textSet = false;
    int m_nCheck = 0;
};

class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Offers a command (code CN_COMMAND or a control notification code) or its update (CN_UPDATE_COMMAND_UI,
    // extra = the CCmdUI) to this target's map. With handlerInfo set nothing runs: the answer only tells
    // whether a handler exists. Targets that route further override this and call the next ones.
    virtual bool OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);

protected:
    static const zl::msgmap::Map* GetThisMessageMap();
    virtual const zl::msgmap::Map* GetMessageMap() const { return GetThisMessageMap(); }
    // Runs the entry of kind for call from this target's map; false when there is none.
    bool DispatchFromMap(zl::msgmap::Kind kind, zl::msgmap::Call& call);
};

#define DECLARE_MESSAGE_MAP()                                                 \
protected:                                                                    \
    static const ::zl::msgmap::Map* GetThisMessageMap();                      \
    const ::zl::msgmap::Map* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                \
    const ::zl::msgmap::Map* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const ::zl::msgmap::Map* theClass::GetThisMessageMap()                    \
    {                                                                         \
        using ThisClass [[maybe_unused]] = theClass;                          \
        using TheBaseClass = baseClass;                                       \
        static const ::zl::msgmap::Entry entries[] = {

#define END_MESSAGE_MAP()                                                     \
            ::zl::msgmap::Entry{}};                                           \
        static const ::zl::msgmap::Map map{&TheBaseClass::GetThisMessageMap, entries}; \
        return &map;                                                          \
    }

// Handlers: ON_COMMAND void(), ON_COMMAND_RANGE void(UINT id), ON_COMMAND_EX(_RANGE) bool(UINT id) (false
// passes the command on), ON_UPDATE_COMMAND_UI(_RANGE) void(CCmdUI*), ON_CONTROL void() for a control's
// notification code, ON_MESSAGE intptr_t(WPARAM, LPARAM).
#define ON_COMMAND(id, fn) ::zl::msgmap::CommandEntry(CN_COMMAND, id, id, &::zl::msgmap::CommandThunk<fn>),
#define ON_COMMAND_RANGE(first, last, fn) \
    ::zl::msgmap::CommandEntry(CN_COMMAND, first, last, &::zl::msgmap::CommandRangeThunk<fn>),
#define ON_COMMAND_EX(id, fn) ::zl::msgmap::CommandEntry(CN_COMMAND, id, id, &::zl::msgmap::CommandExThunk<fn>),
#define ON_COMMAND_EX_RANGE(first, last, fn) \
    ::zl::msgmap::CommandEntry(CN_COMMAND, first, last, &::zl::msgmap::CommandExThunk<fn>),
#define ON_UPDATE_COMMAND_UI(id, fn) ::zl::msgmap::UpdateEntry(id, id, &::zl::msgmap::UpdateThunk<fn>),
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, fn) \
    ::zl::msgmap::UpdateEntry(first, last, &::zl::msgmap::UpdateThunk<fn>),
#define ON_CONTROL(code, id, fn) ::zl::msgmap::CommandEntry(code, id, id, &::zl::msgmap::CommandThunk<fn>),
#define ON_CONTROL_RANGE(code, first, last, fn) \
    ::zl::msgmap::CommandEntry(code, first, last, &::zl::msgmap::CommandRangeThunk<fn>),
#define ON_MESSAGE(message, fn) ::zl::msgmap::MessageEntry(message, &::zl::msgmap::MessageThunk<fn>),
#define ON_REGISTERED_MESSAGE(messageVariable, fn) \
    ::zl::msgmap::RegisteredMessageEntry(&messageVariable, &::zl::msgmap::MessageThunk<fn>),

inline const zl::msgmap::Entry* zl::msgmap::FindEntry(const Map* map, Kind kind, const Call& call)
{
    for (; map; map = map->base ? map->base() : nullptr) {
        for (const Entry* e = map->entries; e->kind != Kind::End; ++e) {
            if (e->kind != kind)
                continue;
            switch (kind) {
            case Kind::Command:
            case Kind::Notify:
                if (e->code == call.code && e->CoversId(call.id))
                    return e;
                break;
            case Kind::UpdateCommandUi:
                if (e->CoversId(call.id))
                    return e;
                break;
            case Kind::NotifyReflect:
            case Kind::CommandReflect:
                if (e->code == call.code)
                    return e;
                break;
            case Kind::Message:
            case Kind::MessageReflect:
                if (e->MessageNumber() == call.message)
                    return e;
                break;
            case Kind::End:
                break;
            }
        }
    }
    return nullptr;
}

inline const zl::msgmap::Map* CCmdTarget::GetThisMessageMap()
{
    static const zl::msgmap::Entry entries[] = {zl::msgmap::Entry{}};
    static const zl::msgmap::Map map{nullptr, entries};
    return &map;
}

inline bool CCmdTarget::DispatchFromMap(zl::msgmap::Kind kind, zl::msgmap::Call& call)
{
    const zl::msgmap::Entry* entry = zl::msgmap::FindEntry(GetMessageMap(), kind, call);
    if (!entry)
        return false;
    entry->thunk(this, call);
    return true;
}

inline bool CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    using zl::msgmap::Kind;
    zl::msgmap::Call call;
    call.id = id;
    call.code = code;
    call.extra = extra;
    const Kind kind = code == CN_UPDATE_COMMAND_UI ? Kind::UpdateCommandUi : Kind::Command;
    const zl::msgmap::Entry* entry = zl::msgmap::FindEntry(GetMessageMap(), kind, call);
    if (!entry)
        return false;
    if (handlerInfo) {
        handlerInfo->pTarget = this;
        return true;
    }
    if (kind == Kind::UpdateCommandUi) {
        auto* cmdUI = static_cast<CCmdUI*>(extra);
        cmdUI->m_bContinueRouting = false;
        entry->thunk(this, call);
        return !cmdUI->m_bContinueRouting;
    }
    entry->thunk(this, call);
    return call.result != 0;
}

inline bool CCmdUI::DoUpdate(CCmdTarget* target, bool disableIfNoHandler)
{
    m_bEnableChanged = false;
    const bool handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (disableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}
