#pragma once
// The resource and command ids of the program, shared by ZelvaneIII.rc and the code: plain definitions only.
// The analysis commands are the engine's (engine/documents/AnalysisCommandIds.h); the framework's standard
// commands (New, Open, Save ..., 0xE100 and up) are the framework's.

// Menus, accelerators, icons, the title and the document strings.
#define IDR_MAINFRAME 128
#define IDR_ZELVANETYPE 129
#define IDR_DATA_RANGE 130

// Dialogs, each with its block of control ids.
#define IDD_ABOUTBOX 100
#define IDC_ABOUT_VERSION 1033
#define IDC_ABOUT_NOTICE 1034

#define IDD_SELECT_MODE 104
#define IDC_MODE_FIRST 1000
#define IDC_MODE_LAST 1020

#define IDD_INSTRUMENTS 130
#define IDC_INSTRUMENT_TREE 1002
#define IDC_USE_INSTRUMENT_SETTINGS 1032

#define IDD_TIMEOUT 147
#define IDC_TIMEOUT_LIST 1009

#define IDD_START 158
#define IDC_START_OPEN 1023
#define IDC_START_NEW 1024
#define IDC_START_HELP 1025
#define IDC_START_EXIT 1026

// Strings.
#define IDS_OLE_INIT_FAILED 100
#define IDS_FEEDBACK_ADDRESS 101

// Bitmaps and icons.
#define IDB_TOOLBAR 128
#define IDB_ABOUT 160
#define IDI_GPIB 133
#define IDI_VISA 134
#define IDI_USB 135
#define IDI_UNIDENTIFIED 137
#define IDI_NI4882 138
#define IDI_DEVICE 142
#define IDI_CEC488 143

// Bars.
#define IDC_SIDE_PANEL_BAR 123
#define IDC_DATA_DETAILS_BAR 124
#define IDC_DATA_DETAILS_LIST 32838

// Commands of the frame, the toolbar and the views.
#define ID_VIEW_SIDE_PANEL 32771
#define ID_FILE_EXPORT 32772
#define ID_FILE_PROPERTIES 32773
#define ID_INSTRUMENT_CONNECT 32777
#define ID_ACQUIRE_START 32781
#define ID_ACQUIRE_ABORT 32783
#define ID_ACQUIRE_CONTINUOUS 32784
#define ID_ACQUIRE_MEASUREMENT_READOUT 32787
#define ID_ACQUIRE_SIGNAL_READOUT 32788
#define ID_CALCULATE_OPTIONS 32789
#define ID_GRAPH_OPTIONS 32791
#define ID_GRAPH_ZOOM_IN 32792
#define ID_GRAPH_ZOOM_OUT 32793
#define ID_GRAPH_ZOOM_CURSORS 32795
#define ID_GRAPH_ZOOM_FULL 32796
#define ID_HELP_SEND_FEEDBACK 32804
#define ID_HELP_TOPICS 32805
#define ID_CALC_FIRST 32810  // the analysis commands lie between these two
#define ID_CALC_LAST 32830
#define ID_TOOLBAR_MODE 32831
#define ID_VIEW_PANORAMA 32841
#define ID_VIEW_DATA_DETAILS 32842
#define ID_GRAPH_AXIS_RANGE 32845
#define ID_GRAPH_SAVE_PICTURE 32846
#define ID_CALC_RANGE_ALL 32847
#define ID_CALC_RANGE_CURSORS 32848
#define ID_INSTRUMENT_TIMEOUT 32857
#define ID_ACQUIRE_AUTO_SET 32859
#define ID_ACQUIRE_SET_DEFAULTS 32860
#define ID_FILE_CLOSE_ALL 32865
#define ID_TOOLBAR_AUTOSET 32867
#define ID_CHECK_SIGNAL_CONTINUOUS 32869
#define ID_CHECK_SIGNAL_ON_START 32870
#define ID_CHECK_SIGNAL_NEVER 32871
#define ID_FILE_EXPORT_CAPTURE_SETTINGS 32880
#define ID_FILE_IMPORT_CAPTURE_SETTINGS 32881

// The axis-range dialog.
#define IDD_AXIS_RANGE 140
#define IDC_AXIS_RANGE_GRID 1006

// The measurement wizard and its pages.
#define IDD_WIZARD 105
#define IDC_WIZARD_NEXT 1030
#define IDC_WIZARD_BACK 1031
#define IDC_WIZARD_DONT_SHOW 1032
#define IDD_WIZARD_BASIC 159
#define IDC_WIZARD_FUNCTION 1025
#define IDC_WIZARD_INPUTS 1026
#define IDD_WIZARD_INPUT 160
#define IDC_WIZARD_IMPEDANCE 1025
#define IDC_WIZARD_FILTER 1028
#define IDD_WIZARD_TIME 161
#define IDC_WIZARD_SAMPLE_INTERVAL 1027
#define IDC_WIZARD_MEASUREMENT_TIME 1028

// The option dialogs and the document properties.
#define IDD_OPTIONS 141
#define IDC_OPTIONS_GRID 1035
#define IDC_OPTIONS_SET_DEFAULTS 1036
#define IDD_DOC_PROPERTIES 154
#define IDC_DOC_PROPERTIES_GRID 1004
#define IDH_GRAPH_OPTIONS 162
#define IDH_CALC_OPTIONS 163

// The side panel's settings grid.
#define IDC_SETTINGS_GRID 32807
