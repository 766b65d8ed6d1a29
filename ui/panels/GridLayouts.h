#pragma once
// Which parameters a settings grid shows and how they are grouped: one layout per capture mode (the side panel
// and the document properties), one for the calculation options and one for the graph options. A layout holds
// no data; it is a fixed recipe run against the grid.
#include "engine/capture/GridLayoutFactory.h"

class CDocBase;

namespace panels {
class SettingsGridModel;
}

class IGridLayout {
public:
    virtual ~IGridLayout() = default;
    // Adds the categories and parameter rows for the settings attached to the grid.
    virtual void Build(panels::SettingsGridModel& grid) const = 0;
    // The information section of a document, then the rows; nothing in the option layouts.
    virtual void BuildInfo(panels::SettingsGridModel& grid, const CDocBase& document) const;
};

// The base of the capture-mode layouts: their information section shows the document's origin and comment.
class IGridLayoutBase : public IGridLayout {
public:
    void BuildInfo(panels::SettingsGridModel& grid, const CDocBase& document) const override;
};

class CGridLayoutSingleShot : public IGridLayoutBase {
public:
    void Build(panels::SettingsGridModel& grid) const override;
};

class CGridLayoutRepetitive : public IGridLayoutBase {
public:
    void Build(panels::SettingsGridModel& grid) const override;
};

class CGridLayoutMDA : public IGridLayoutBase {
public:
    void Build(panels::SettingsGridModel& grid) const override;
};

class CGridLayoutFM : public IGridLayoutBase {
public:
    void Build(panels::SettingsGridModel& grid) const override;
};

// The same rows as frequency modulation.
class CGridLayoutFSK : public CGridLayoutFM {
};

class CGridLayoutBurst : public IGridLayoutBase {
public:
    void Build(panels::SettingsGridModel& grid) const override;
};

class CGridLayoutTIE : public IGridLayoutBase {
public:
    void Build(panels::SettingsGridModel& grid) const override;
};

class CGridLayoutWaveform : public IGridLayoutBase {
public:
    void Build(panels::SettingsGridModel& grid) const override;
};

// Any other mode (the signal readout included): no rows.
class CGridLayoutDefault : public IGridLayoutBase {
public:
    void Build(panels::SettingsGridModel& grid) const override;
};

class CCalcOptionsGridLayout : public IGridLayout {
public:
    void Build(panels::SettingsGridModel& grid) const override;
};

class CGraphOptionsGridLayout : public IGridLayout {
public:
    void Build(panels::SettingsGridModel& grid) const override;
};

extern const CCalcOptionsGridLayout g_calcOptionsLayout;
extern const CGraphOptionsGridLayout g_graphOptionsLayout;

namespace panels {

// The ids of the document information section's category and of its comment row, the one row a user can edit.
inline constexpr int kDocumentInfoRootId = -99;
inline constexpr int kCommentRowId = -98;

// The layout of a capture mode id (the default one for any other id), owned by the caller.
IGridLayoutBase* NewModeGridLayout(int mode);
void DeleteModeGridLayout(IGridLayoutBase* layout);
// The two above, as the program installs them at start-up.
GridLayoutFactory ModeGridLayoutFactory();

}
