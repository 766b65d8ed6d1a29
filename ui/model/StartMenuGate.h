#pragma once
// When the start dialog greets the user: once whenever the program has no document open, again after the last
// document has been closed.
#include <cstddef>

namespace ui::model {

class StartMenuGate {
public:
    // true when the dialog is to be shown now. The gate closes before the dialog runs, so that an idle moment
    // inside the dialog's own loop never opens a second one.
    bool ShouldShow(size_t openDocuments);

private:
    bool m_shown = false;
};

}
