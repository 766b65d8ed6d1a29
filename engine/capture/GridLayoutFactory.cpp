/*
 * Keeps one process-wide pair of function pointers, copied at installation, and checks each for
 * null before calling through it.
 */
#include "engine/capture/GridLayoutFactory.h"

namespace {
GridLayoutFactory g_factory;
}

void InstallGridLayoutFactory(const GridLayoutFactory& factory)
{
    g_factory = factory;
}

IGridLayoutBase* CreateGridLayout(int mode)
{
    return g_factory.create ? g_factory.create(mode) : nullptr;
}

void DeleteGridLayout(IGridLayoutBase* layout)
{
    if (layout && g_factory.destroy)
        g_factory.destroy(layout);
}
