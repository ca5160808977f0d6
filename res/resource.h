// Resource identifiers of CardWatch (shared by the resource script and the code).
#pragma once

#define IDD_ABOUTBOX      100
#define IDS_ABOUTBOX      101
#define IDD_MAIN          102
#define IDS_FINDCALL      103
#define IDD_FIND_CALL     104
#define IDS_ORIVEL_FOLDER 105
#define IDI_APP           129

#define IDC_START_RECORD  1000
#define IDC_SEARCH        1001
#define IDC_SHOWN_COUNT   1002
#define IDC_RECEIPT_MARK  1003
#define IDC_UPDATE        1004
#define IDC_LIST          1005
#define IDC_HIDE_N        1006

// The find box.
#define IDC_FIND_TEXT     1100
#define IDC_FIND_STATUS   1101
#define IDC_FIND_NEXT_TICK 1102
#define IDC_FIND_RECEIVED 1103
#define IDC_FIND_CONTACTS 1110

// System-menu command of the About box (low four bits are the system's).
#define IDM_ABOUTBOX      0x0010
// System-menu command of the find box.
#define IDM_FINDCALL      0x0020
// System-menu command that undoes the last update (above the About item).
#define IDM_UNDO_UPDATE   0x0030
// System-menu command that picks ORIVEL's folder (above the About item).
#define IDM_ORIVEL_FOLDER 0x0040

// The list's context menu (TrackPopupMenu returns these; sorting by column c
// is IDM_LIST_SORT_FIRST + c).
#define IDM_LIST_HAND_OVER  2000
#define IDM_LIST_TICK       2001
#define IDM_LIST_UNTICK     2002
#define IDM_LIST_SELECT_ALL 2003
#define IDM_LIST_COPY       2004
#define IDM_LIST_FIND       2005
#define IDM_LIST_SORT_FIRST 2010
// The report of a confirmation file.
#define IDD_CONFIRM_REPORT 140
#define IDC_CONFIRM_LINES  1200
#define IDC_CONFIRM_COPY   1201
#define IDC_CONFIRM_REMATCH 1202
// System-menu command that ticks rows from a confirmation file (above the About item).
#define IDM_CONFIRM_FILE  0x0050
// The country file built into the program (cty.csv, RCDATA).
#define IDR_COUNTRY_FILE  300
// The receipt mark asked for while the main window's mark box is out of sight.
#define IDD_MARK_PROMPT      150
#define IDC_MARK_PROMPT_TEXT 1300
// The list's context menu: the update, as the button does it.
#define IDM_LIST_UPDATE      2006
// The award window; its map's tiles and legend are made at run time.
#define IDD_AWARDS             160
#define IDC_AWARD_DXCC         1310
#define IDC_AWARD_WAJA         1311
#define IDC_AWARD_JCC          1312
#define IDC_AWARD_JCG          1313
#define IDC_AWARD_VERSION      1314
#define IDC_AWARD_PROGRESS     1315
#define IDC_AWARD_CANCEL       1316
#define IDC_AWARD_NEW_LABEL    1317
#define IDC_AWARD_NEW_LIST     1318
// A prefecture's tile is IDC_AWARD_TILE_FIRST + its number - 1.
#define IDC_AWARD_TILE_FIRST   1400
#define IDC_AWARD_LEGEND_FIRST 1450
// System-menu command of the award window (above the About item).
#define IDM_AWARDS        0x0060
// The list menu's item of the award window.
#define IDM_LIST_AWARDS   2007
