#pragma once
// Value factories. Each knows one or more value types, whose ids it takes from one process-wide counter when
// it is registered; the counter never goes back, so a factory made after the last one of its kind was released
// gets fresh ids. The registry (the set every control shares) asks its factories in turn for a value.
#include <set>

#include "propgrid/TgxApi.h"

class TGXPropertyValue;

class TGX_API TGXPropertiesFactoryBase {
public:
    virtual ~TGXPropertiesFactoryBase() = default;
    // Takes the ids from firstId on; gives how many it took.
    virtual int RegisterTypes(int firstId) = 0;
    // A value of one of its types (null for other types), bound to data or, when data is null, to storage of
    // its own.
    virtual TGXPropertyValue* CreatePropertyValue(int id, int type, void* data) = 0;
    void AddRef() { ++m_refCount; }
    // One reference less; true when that was the last and the factory deleted itself.
    bool Release();

private:
    int m_refCount = 0;
};

// The five built-in factories: the base types, RGB colours, fonts, dates and times, hot keys.
#define TGX_DECLARE_FACTORY(Name)                                                 \
    class TGX_API Name : public TGXPropertiesFactoryBase {                        \
    public:                                                                       \
        static Name* GetInstance();                                               \
        ~Name() override;                                                         \
        int RegisterTypes(int firstId) override;                                  \
        TGXPropertyValue* CreatePropertyValue(int id, int type, void* data) override; \
                                                                                  \
    private:                                                                      \
        Name() = default;                                                         \
        static Name* s_instance;                                                  \
    };
TGX_DECLARE_FACTORY(TGXPropertyValueFactory)
TGX_DECLARE_FACTORY(TGXRGBPropertyValueFactory)
TGX_DECLARE_FACTORY(TGXFontPropertyValueFactory)
TGX_DECLARE_FACTORY(TGXDateTimePropertyValueFactory)
TGX_DECLARE_FACTORY(TGXHotKeyPropertyValueFactory)
#undef TGX_DECLARE_FACTORY

namespace gx {

class TGX_API FactoryRegistry {
public:
    // A reference more; a factory new to the set joins it and takes its ids.
    static void Register(TGXPropertiesFactoryBase* factory);
    // A reference less; a factory that deleted itself leaves the set.
    static void Unregister(TGXPropertiesFactoryBase* factory);
    // The first value a factory of the set makes; null when none knows the type.
    static TGXPropertyValue* Create(int id, int type, void* data);
    // The built-in factories, in their order, for each control made and destroyed.
    static void RegisterBuiltIns();
    static void ReleaseBuiltIns();
    static std::set<TGXPropertiesFactoryBase*>& Factories();
    static int NextTypeId();
};

}
