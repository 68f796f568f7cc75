// The ids of the module's resources: the keyboard order panel's dialog
// template, its items and the inputs made over them, and its system menu. One
// list for ZRTTools.rc and the code; plain defines, as the resource compiler
// reads them too.
#pragma once

#define IDD_SHORTCUT_TRADE 11001

#define IDC_TITLE_HINT 9040
#define IDC_MINIMISE_BUTTON 11044
#define IDC_MENU_BUTTON 11043
#define IDC_CLOSE_BUTTON 11045
#define IDC_MODE_INDICATOR 11149
#define IDC_BID_LABEL 9038
#define IDC_ASK_LABEL 9041
#define IDC_LAST_LABEL 9042
#define IDC_CONTRACT_CAPTION 9118
#define IDC_CONTRACT_SELECTOR 9007
#define IDC_LOCK_BUTTON 11007
#define IDC_ATTRIBUTE_BUTTON 17014
#define IDC_QUANTITY_CAPTION 9011
#define IDC_QUANTITY_PLACE 12001
#define IDC_PRICE_CAPTION 9013
#define IDC_PRICE_PLACE 11005
#define IDC_OVER_PRICE_CAPTION 9016
#define IDC_OVER_PRICE_PLACE 9015
#define IDC_FIGURE_FRAME 11122
#define IDC_BUY_OPEN_LABEL 9026
#define IDC_PENDING_BUY_LABEL 9028
#define IDC_LONG_LABEL 9019
#define IDC_SELL_OPEN_LABEL 9027
#define IDC_PENDING_SELL_LABEL 9029
#define IDC_SHORT_LABEL 9021
#define IDC_LIST_CAPTION 9034
#define IDC_SETTINGS_BUTTON 17015
#define IDC_HIDE_LIST_BUTTON 17016
#define IDC_LIST_SLOT_MARKER 3419
#define IDC_SHORTCUT_LIST 11120
#define IDC_LOG_CAPTION 9035
#define IDC_CLEAR_LOG_BUTTON 17017
#define IDC_HIDE_LOG_BUTTON 17018
#define IDC_LOG_SLOT_MARKER 3418
#define IDC_OPERATION_LOG 11121
#define IDC_MARGIN_LABEL 9037
#define IDC_FEE_LABEL 9036
#define IDC_TUTORIAL_BUTTON 3417

// Made by the panel over the hidden place items: the inputs and their edits.
#define IDC_QUANTITY_INPUT 11071
#define IDC_QUANTITY_EDIT 11072
#define IDC_PRICE_INPUT 17221
#define IDC_PRICE_EDIT 17222
#define IDC_OVER_PRICE_EDIT 17223

// Items other order panels of the terminal have and this template lacks:
// their lock button, whose command the panel answers, and the items it
// anchors as those panels do (a list each: kept at the top left, stretched
// across). It finds none of them here.
#define IDC_ABSENT_LOCK_BUTTON 11011
#define IDC_ABSENT_TOP_LEFT_ITEMS 9023, 9033
#define IDC_ABSENT_STRETCHED_ITEMS 17039, 17040

#define IDM_SYSTEM_MENU 8002
#define IDM_SETTINGS 501
#define IDM_SHOW_LIST 32771
#define IDM_SHOW_LOG 32773
