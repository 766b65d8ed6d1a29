/*
 * Defines which rows the settings grid shows for a capture mode or an option page, and adds them
 * to the grid model. A mode's Build hands tables of parameter ids to BuildModeLayout, which adds
 * the settings root, the basic category and then the other categories with their sub-categories.
 * The option pages use BuildOptionLayout, which adds root categories only. BuildInfo puts the
 * document's information in front and then calls Build. Mode layouts are created and deleted
 * through the pair of functions that ModeGridLayoutFactory returns.
 */
#include "ui/panels/GridLayouts.h"

#include <initializer_list>
#include <vector>

#include "engine/capture/CaptureMode.h"
#include "engine/documents/CDocBase.h"
#include "engine/settings/LangStrings.h"
#include "engine/settings/SettingsBase.h"
#include "engine/settings/TextConversion.h"
#include "ui/panels/SettingsGridModel.h"

const CCalcOptionsGridLayout g_calcOptionsLayout;
const CGraphOptionsGridLayout g_graphOptionsLayout;

namespace {

using panels::GridRow;
using panels::SettingsGridModel;
using Ids = std::vector<int>;

// A category of a capture-mode layout: caption text, row id, rows in order, and the parameter whose presence
// it needs (0: none). Sub-categories come after the rows.
struct Category {
    // Number of the caption in the language strings.
    int textId;
    // Negative in the tables below, so that no category id equals a parameter id.
    int id;
    Ids rows;
    int needs = 0;
    // Since C++17 a vector may be declared with a type that is still incomplete, which lets a
    // category contain categories.
    std::vector<Category> subCategories = {};
};

constexpr int kBasicId = -97;
constexpr int kBasicText = 1;
constexpr int kSettingsText = 5;

// Rows are added in the order listed, not by number: 102 comes after 106.
const Category kInputA{6, -93, {100, 101, 103, 104, 105, 106, 102, 107, 108}};
const Category kInputB{7, -92, {200, 201, 203, 204, 205, 206, 202, 208, 209}};
// The two arming parts are copied into kArming during static initialisation, so they must stay
// defined above it.
const Category kStartArming{3, -95, {300, 301, 302, 303, 304}, 300};
const Category kStopArming{4, -94, {305, 306, 307}, 305};
const Category kArming{2, -96, {308}, 0, {kStartArming, kStopArming}};
// Start arming is cut down to rows 300 and 301; ids and captions stay those of kArming.
const Category kArmingStartOnly{2, -96, {308}, 0, {{3, -95, {300, 301}, 300}, kStopArming}};
const Category kMathematics{280, -87, {1000, 1001, 1002, 1003}, 1000};
const Category kNominal{73, -86, {700, 701}, 700};
const Category kReference{44, -91, {600, 601, 602}, 600};
const Category kAcquisition{8, -88, {1100, 1101, 1102}};

void AddRows(SettingsGridModel& grid, GridRow parent, const Ids& rows)
{
    for (int id : rows)
        grid.AddParameterItem(id, parent);
}

void AddCategory(SettingsGridModel& grid, GridRow parent, const Category& category)
{
    // Tested before anything is added, so a missing parameter leaves no empty heading and drops
    // the sub-categories too. The settings are not null here, because BuildModeLayout has checked
    // them.
    if (category.needs && !grid.GetSettings()->HasParameter(category.needs))
        return;
    const GridRow row = grid.AddCategory(parent, category.id, GetLangString(category.textId));
    AddRows(grid, row, category.rows);
    // For kArming, row 308 comes first, then start arming if parameter 300 exists and stop arming
    // if 305 does.
    for (const Category& sub : category.subCategories)
        AddCategory(grid, row, sub);
}

// The settings root, its basic category with the rows given, then the categories under the root.
void BuildModeLayout(SettingsGridModel& grid, const Ids& basicRows, std::initializer_list<Category> categories)
{
    if (!grid.GetSettings())
        return;
    const GridRow root = grid.AddRootCategory(panels::kSettingsRootId, GetLangString(kSettingsText));
    const GridRow basic = grid.AddSubCategory(root, kBasicId, GetLangString(kBasicText));
    AddRows(grid, basic, basicRows);
    for (const Category& category : categories)
        AddCategory(grid, root, category);
}

// Option pages: root categories only, every one shown.
void BuildOptionLayout(SettingsGridModel& grid, std::initializer_list<Category> categories)
{
    if (!grid.GetSettings())
        return;
    // AddCategory is bypassed, so a needs or subCategories entry has no effect on an option page.
    for (const Category& category : categories)
        AddRows(grid, grid.AddRootCategory(category.id, GetLangString(category.textId)), category.rows);
}

}

void IGridLayout::BuildInfo(SettingsGridModel&, const CDocBase&) const
{
}

// The information root is added before Build runs and therefore comes ahead of the settings. It
// does not depend on the grid having settings, since that check is made in the helpers behind
// Build.
void IGridLayoutBase::BuildInfo(SettingsGridModel& grid, const CDocBase& document) const
{
    struct InfoRow {
        int id;
        int textId;
        CString text;
        bool editable;
    };
    // Only the comment row can be edited; the other rows are read-only.
    const InfoRow rows[] = {
        {0, 286, AnsiToCString(document.GetVersion()), false},
        {1, 288, AnsiToCString(document.GetTime()), false},
        {2, 287, AnsiToCString(document.GetIdn()), false},
        {3, 45, document.GetTypeName(), false},
        {panels::kCommentRowId, 289, AnsiToCString(document.GetComment()), true},
    };
    const GridRow root = grid.AddRootCategory(panels::kDocumentInfoRootId, GetLangString(285));
    for (const InfoRow& row : rows)
        grid.AddTextRow(root, row.id, GetLangString(row.textId), row.text, row.editable);
    Build(grid);
}

void CGridLayoutSingleShot::Build(SettingsGridModel& grid) const
{
    BuildModeLayout(grid, {1, 6, 1204, 1205},
                    {kInputA, kInputB, kArming, kMathematics, kNominal, kReference, kAcquisition});
}

void CGridLayoutRepetitive::Build(SettingsGridModel& grid) const
{
    BuildModeLayout(grid, {1, 6, 2, 1205, 1600, 1601, 1602, 1603, 1604},
                    {kInputA, kInputB, kArmingStartOnly, kMathematics, kNominal, kReference, kAcquisition});
}

void CGridLayoutMDA::Build(SettingsGridModel& grid) const
{
    // Arming is flat in this mode: 300, 301 and 303 stand beside 308 in one category, so the check
    // for parameter 300 that guards kStartArming does not apply to them.
    BuildModeLayout(grid, {1, 6, 1301, 1306},
                    {{330, -85, {1700, 1701, 1702, 1703, 1704, 1705}},
                     {6, -93, {104, 105}},
                     {7, -92, {204, 205}},
                     {2, -96, {308, 300, 301, 303}},
                     {12, -89, {1302, 1303, 1305, 1304}},
                     kReference,
                     kAcquisition});
}

void CGridLayoutFM::Build(SettingsGridModel& grid) const
{
    BuildModeLayout(grid, {1, 6}, {kInputA, kInputB, kArming, kReference, kAcquisition});
}

void CGridLayoutBurst::Build(SettingsGridModel& grid) const
{
    BuildModeLayout(grid, {6, 1205, 2}, {kInputA, kInputB, kReference, kAcquisition});
}

void CGridLayoutTIE::Build(SettingsGridModel& grid) const
{
    // 700 and 701 are basic rows here, so they are added without the presence check that kNominal
    // makes.
    BuildModeLayout(grid, {6, 1205, 1204, 700, 701}, {kInputA, kInputB, kArming, kReference, kAcquisition});
}

void CGridLayoutWaveform::Build(SettingsGridModel& grid) const
{
    // The input categories keep their usual ids but leave out rows 100 and 101, and 200 and 201.
    BuildModeLayout(grid, {6, 1500, 1502, 1505, 1503, 1504, 1501},
                    {{6, -93, {103, 104, 105, 106, 102, 107, 108}},
                     {7, -92, {203, 204, 205, 206, 202, 208, 209}},
                     kReference});
}

// Adds no settings; NewModeGridLayout falls back to this layout for a mode it does not list.
void CGridLayoutDefault::Build(SettingsGridModel&) const
{
}

void CCalcOptionsGridLayout::Build(SettingsGridModel& grid) const
{
    // The ids -1 and -2 also occur among the graph options with other captions, so a category id
    // is unique only within its page.
    BuildOptionLayout(grid, {{80, -1, {0}}, {81, -3, {6, 5}}, {82, -2, {2, 3, 4}}, {137, -4, {350, 351}}});
}

void CGraphOptionsGridLayout::Build(SettingsGridModel& grid) const
{
    BuildOptionLayout(grid, {{220, -1, {50, 51, 61}}, {230, -2, {52, 53, 60, 54, 55, 56, 57, 58, 59}}});
}

namespace panels {

// The caller owns the new layout and releases it with DeleteModeGridLayout.
IGridLayoutBase* NewModeGridLayout(int mode)
{
    switch (mode) {
    case CaptureModeSingleShot: return new CGridLayoutSingleShot;
    case CaptureModeRepetitive: return new CGridLayoutRepetitive;
    case CaptureModeWaveform: return new CGridLayoutWaveform;
    case CaptureModeMDA: return new CGridLayoutMDA;
    case CaptureModeFM: return new CGridLayoutFM;
    case CaptureModeBurst: return new CGridLayoutBurst;
    case CaptureModeTIE: return new CGridLayoutTIE;
    case CaptureModeFSK: return new CGridLayoutFSK;
    default: return new CGridLayoutDefault;
    }
}

void DeleteModeGridLayout(IGridLayoutBase* layout)
{
    delete layout;
}

GridLayoutFactory ModeGridLayoutFactory()
{
    return {&NewModeGridLayout, &DeleteModeGridLayout};
}

}
