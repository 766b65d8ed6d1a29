#pragma once
// The feels every control registers, in their order (the child id of a feel's editor is its place, from 1):
// each name with the kind of editor it shows and the editor's flags.
#include <array>

#include "propgrid/core/GridKeys.h"

namespace gx {

struct FeelSpec {
    const wchar_t* name;
    EditorKind kind;
    bool withEdit;  // the editor has an edit box of its own
    bool variant;   // password edit, custom list box, pop-up button
};

TGX_API const std::array<FeelSpec, 19>& BuiltInFeels();
// The place of a built-in feel by name (0 when none has it).
TGX_API int BuiltInFeelId(const wchar_t* name);

}
