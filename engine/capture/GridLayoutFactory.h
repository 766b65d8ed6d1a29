#pragma once
// Where the settings-grid layout of a capture mode comes from. The layouts belong to the user interface,
// which installs their constructor and destructor at start-up; until it does, a mode has no layout.
class IGridLayoutBase;

struct GridLayoutFactory {
    IGridLayoutBase* (*create)(int mode) = nullptr;  // the layout of a mode id (the default one for any other id)
    void (*destroy)(IGridLayoutBase* layout) = nullptr;
};

// Installs the factory; an empty one removes it. Done at start-up, before the first mode is set.
void InstallGridLayoutFactory(const GridLayoutFactory& factory);
// A new layout for the mode, owned by the caller (who gives it back to DeleteGridLayout); null while no
// factory is installed.
IGridLayoutBase* CreateGridLayout(int mode);
void DeleteGridLayout(IGridLayoutBase* layout);
