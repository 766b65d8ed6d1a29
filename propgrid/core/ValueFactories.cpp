/*
 * Hands out type ids to value factories and makes property values by asking the registered ones.
 * Register counts a reference and, for a factory new to the shared set, lets RegisterTypes write
 * ids into static members of the value classes. Create offers a type to the factories until one
 * recognises it, and Bound ties the new value to its data. The last Unregister deletes a factory,
 * whose destructor clears its singleton pointer, so the next GetInstance builds another that takes
 * new ids when registered.
 */
#include "propgrid/core/ValueFactories.h"

#include "propgrid/core/FontValue.h"
#include "propgrid/core/PropertyValue.h"

namespace {
// The first id the next new factory will get; Register moves it on by the count that RegisterTypes
// returns.
int g_typeIdCounter = 0;

// A type id belongs to the current generation of a factory when it lies in [first, last].
bool InRange(int type, int first, int last) { return type >= first && type <= last; }

template <class Value> TGXPropertyValue* Bound(Value* value, void* data)
{
    // Null data sets the second argument, which makes the value use storage of its own.
    value->ChangeDataPointer(data, data == nullptr);
    return value;
}
}

bool TGXPropertiesFactoryBase::Release()
{
    if (--m_refCount > 0)
        return false;
    // Needs a factory made with new, and nothing may touch a member after this.
    delete this;
    return true;
}

#define TGX_DEFINE_FACTORY_INSTANCE(Name)                \
    Name* Name::s_instance = nullptr;                    \
    Name* Name::GetInstance()                            \
    {                                                    \
        if (!s_instance)                                 \
            s_instance = new Name;                       \
        return s_instance;                               \
    }                                                    \
    Name::~Name() { s_instance = nullptr; }
TGX_DEFINE_FACTORY_INSTANCE(TGXPropertyValueFactory)
TGX_DEFINE_FACTORY_INSTANCE(TGXRGBPropertyValueFactory)
TGX_DEFINE_FACTORY_INSTANCE(TGXFontPropertyValueFactory)
TGX_DEFINE_FACTORY_INSTANCE(TGXDateTimePropertyValueFactory)
TGX_DEFINE_FACTORY_INSTANCE(TGXHotKeyPropertyValueFactory)
#undef TGX_DEFINE_FACTORY_INSTANCE

int TGXPropertyValueFactory::RegisterTypes(int firstId)
{
    // CSTRING must stay first and BITSET last, because CreatePropertyValue tests only these two
    // ends. From firstId 0 they get 0 and 11, and 12 is returned.
    int* ids[] = {&TGXPropertyValue::CSTRING, &TGXPropertyValue::STLSTRING, &TGXPropertyValue::BOOL,
                  &TGXPropertyValue::INT, &TGXPropertyValue::UINT, &TGXPropertyValue::DOUBLE,
                  &TGXPropertyValue::FLOAT, &TGXPropertyValue::SHORT, &TGXPropertyValue::USHORT,
                  &TGXPropertyValue::CHAR, &TGXPropertyValue::ENUM, &TGXPropertyValue::BITSET};
    int next = firstId;
    for (int* id : ids)
        *id = next++;
    return next - firstId;
}

TGXPropertyValue* TGXPropertyValueFactory::CreatePropertyValue(int id, int type, void* data)
{
    // Only ids of the current generation: an id kept from an earlier one names nothing now.
    if (!InRange(type, TGXPropertyValue::CSTRING, TGXPropertyValue::BITSET))
        return nullptr;
    return Bound(new TGXPropertyValue(id, type), data);
}

int TGXRGBPropertyValueFactory::RegisterTypes(int firstId)
{
    TGXRGBPropertyValue::COLORRGB = firstId;
    return 1;
}

TGXPropertyValue* TGXRGBPropertyValueFactory::CreatePropertyValue(int id, int type, void* data)
{
    return type == TGXRGBPropertyValue::COLORRGB ? Bound(new TGXRGBPropertyValue(id, type), data) : nullptr;
}

int TGXFontPropertyValueFactory::RegisterTypes(int firstId)
{
    // The ids are taken on every platform, even where no font value can be made, so later
    // factories get the same numbers everywhere.
    TGXFontPropertyValue::FONT = firstId;
    TGXFontPropertyValue::FONTCOLOR = firstId + 1;
    return 2;
}

TGXPropertyValue* TGXFontPropertyValueFactory::CreatePropertyValue(int id, int type, void* data)
{
    if (type != TGXFontPropertyValue::FONT && type != TGXFontPropertyValue::FONTCOLOR)
        return nullptr;
#ifdef _WIN32
    return Bound(new TGXFontPropertyValue(id, type, type == TGXFontPropertyValue::FONTCOLOR), data);
#else
    return nullptr;  // fonts exist only where there is a screen
#endif
}

int TGXDateTimePropertyValueFactory::RegisterTypes(int firstId)
{
    TGXDateTimePropertyValue::DATE = firstId;
    TGXDateTimePropertyValue::TIME = firstId + 1;
    return 2;
}

TGXPropertyValue* TGXDateTimePropertyValueFactory::CreatePropertyValue(int id, int type, void* data)
{
    if (type != TGXDateTimePropertyValue::DATE && type != TGXDateTimePropertyValue::TIME)
        return nullptr;
    return Bound(new TGXDateTimePropertyValue(id, type), data);
}

int TGXHotKeyPropertyValueFactory::RegisterTypes(int firstId)
{
    TGXHotKeyPropertyValue::HOTKEY = firstId;
    return 1;
}

TGXPropertyValue* TGXHotKeyPropertyValueFactory::CreatePropertyValue(int id, int type, void* data)
{
    return type == TGXHotKeyPropertyValue::HOTKEY ? Bound(new TGXHotKeyPropertyValue(id, type), data) : nullptr;
}

namespace gx {

std::set<TGXPropertiesFactoryBase*>& FactoryRegistry::Factories()
{
    // Built on first use, so a factory can register during static initialisation. The set is
    // ordered by address, not by registration, which is harmless while each factory answers only
    // to its own ids.
    static std::set<TGXPropertiesFactoryBase*> factories;
    return factories;
}

int FactoryRegistry::NextTypeId() { return g_typeIdCounter; }

void FactoryRegistry::Register(TGXPropertiesFactoryBase* factory)
{
    if (!factory)
        return;
    // Counts every call, also for a factory already in the set, so each Register needs its own
    // Unregister.
    factory->AddRef();
    if (Factories().insert(factory).second)
        g_typeIdCounter += factory->RegisterTypes(g_typeIdCounter);
}

void FactoryRegistry::Unregister(TGXPropertiesFactoryBase* factory)
{
    if (!factory || !Factories().count(factory))
        return;
    // Leaves the set before it may delete itself, so that no dead address stays behind.
    Factories().erase(factory);
    // References remain, so the factory goes back in; its ids stay valid because RegisterTypes is
    // not run again.
    if (!factory->Release())
        Factories().insert(factory);
}

TGXPropertyValue* FactoryRegistry::Create(int id, int type, void* data)
{
    for (TGXPropertiesFactoryBase* factory : Factories())
        if (TGXPropertyValue* value = factory->CreatePropertyValue(id, type, data))
            return value;
    return nullptr;
}

void FactoryRegistry::RegisterBuiltIns()
{
    // The order fixes the ids: from a counter of 0, the base types take 0 to 11, COLORRGB 12, the
    // fonts 13 and 14, DATE 15, TIME 16 and HOTKEY 17.
    Register(TGXPropertyValueFactory::GetInstance());
    Register(TGXRGBPropertyValueFactory::GetInstance());
    Register(TGXFontPropertyValueFactory::GetInstance());
    Register(TGXDateTimePropertyValueFactory::GetInstance());
    Register(TGXHotKeyPropertyValueFactory::GetInstance());
}

// Pairs with one RegisterBuiltIns. With two controls alive, the first release only lowers the
// counts from 2 to 1; the second deletes the factories.
void FactoryRegistry::ReleaseBuiltIns()
{
    Unregister(TGXPropertyValueFactory::GetInstance());
    Unregister(TGXRGBPropertyValueFactory::GetInstance());
    Unregister(TGXFontPropertyValueFactory::GetInstance());
    Unregister(TGXDateTimePropertyValueFactory::GetInstance());
    Unregister(TGXHotKeyPropertyValueFactory::GetInstance());
}

}
// Zero only until registration, and also an id the first factory can be given, so it does not mark
// a missing type.
int TGXFontPropertyValue::FONT = 0, TGXFontPropertyValue::FONTCOLOR = 0;
