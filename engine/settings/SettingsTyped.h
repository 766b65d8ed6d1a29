#pragma once
// A parameter set with typed exchange by id: set copies the value into the parameter (which clamps or
// refuses it as usual), get copies the parameter's value out. An absent id, or a parameter of another type,
// leaves everything untouched.
#include "engine/settings/SettingsBase.h"
#include "framework/core/WinTypes.h"

class CSettingsTyped : public CSettingsBase {
public:
    CSettingsTyped() = default;
    CSettingsTyped(const CSettingsTyped& other) = default;

    void ExchangeColor(int id, COLORREF* value, bool set, bool notify);     // type 6
    void ExchangeDouble(int id, double* value, bool set, bool notify);      // type 4
    void ExchangeUint(int id, unsigned* value, bool set, bool notify);      // type 2
    void ExchangeEnum(int id, unsigned* value, bool set, bool notify);      // type 3: the entry key
    // Type 3: set writes key 1 or 0, get gives true for every key but 0.
    void ExchangeBool(int id, bool* value, bool set, bool notify);

private:
    template <class T, class Outside>
    void Exchange(unsigned type, int id, Outside* value, bool set, bool notify);
};
