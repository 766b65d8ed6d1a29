/*
 * Gives typed get and set access through one template, Exchange, where the set flag picks the
 * direction; the public methods fix the value type and the type code.
 */
#include "engine/settings/SettingsTyped.h"

#include "engine/settings/ParameterTyped.h"

template <class T, class Outside>
void CSettingsTyped::Exchange(unsigned type, int id, Outside* value, bool set, bool notify)
{
    // Both checks matter: colours and unsigned numbers share T = unsigned and are told apart by
    // the type code, while the cast confirms that the object carries a T.
    auto* parameter = dynamic_cast<CParameterTyped<T>*>(GetParameterOfType(type, id));
    if (!parameter || !value)
        return;
    // SetValue may clamp or refuse, and the caller's variable is not updated; a get shows what was
    // stored.
    if (set)
        parameter->SetValue(static_cast<T>(*value), notify);
    else
        *value = static_cast<Outside>(parameter->GetValue());
}

void CSettingsTyped::ExchangeColor(int id, COLORREF* value, bool set, bool notify)
{
    Exchange<unsigned>(ParamTypeColor, id, value, set, notify);
}

void CSettingsTyped::ExchangeDouble(int id, double* value, bool set, bool notify)
{
    Exchange<double>(ParamTypeDouble, id, value, set, notify);
}

void CSettingsTyped::ExchangeUint(int id, unsigned* value, bool set, bool notify)
{
    Exchange<unsigned>(ParamTypeUint, id, value, set, notify);
}

void CSettingsTyped::ExchangeEnum(int id, unsigned* value, bool set, bool notify)
{
    Exchange<unsigned>(ParamTypeEnum, id, value, set, notify);
}

void CSettingsTyped::ExchangeBool(int id, bool* value, bool set, bool notify)
{
    if (!value)
        return;
    unsigned key = *value ? 1 : 0;
    Exchange<unsigned>(ParamTypeEnum, id, &key, set, notify);
    // Key 2 reads as true, and setting that back writes key 1.
    if (!set && GetParameterOfType(ParamTypeEnum, id))
        *value = key != 0;
}
