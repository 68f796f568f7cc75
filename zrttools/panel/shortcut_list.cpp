// The list of configured hot keys and the quantity presets.
#include "panel/dlg_shortcut_trade.h"

#include "keys/shortcut_list_text.h"
#include "shortcut/keyboard_settings.h"

using Zenro::Keys::BuildShortcutList;
using Zenro::Keys::ShortcutListContent;

void CDlgShortcutTrade::LoadShortcutList()
{
    const ShortcutListContent list = BuildShortcutList(ReadShortcutSettings());
    m_restrictOtherHotKeys = list.restrictOtherHotKeys;
    // Filled with its drawing off and painted once: a shown list would
    // otherwise lay out and paint again for every row, for minutes on a long
    // record.
    m_shortcutList.SetRedraw(FALSE);
    m_shortcutList.DeleteAllItems();
    // The rows stack in one column, scrolled up and down: in columns side by
    // side, each as wide as the list's guess, the longer actions were cut and
    // every row past the first column needed the scroll bar across.
    if (m_shortcutList.GetColumnCount() == 0)
        m_shortcutList.InsertColumn(0, L"");
    m_shortcutList.SetItemCount(static_cast<int>(list.items.size()));
    for (size_t i = 0; i < list.items.size(); ++i)
        m_shortcutList.InsertItem(LVIF_TEXT | LVIF_IMAGE, static_cast<int>(i), list.items[i], 0, 0, 0, 0);
    // As wide as the widest row in the list's own font: only a row wider than
    // the list needs the scroll bar across.
    m_shortcutList.SetColumnWidth(0, LVSCW_AUTOSIZE);
    m_shortcutList.SetRedraw(TRUE);
    m_shortcutList.Invalidate(TRUE);
}

void CDlgShortcutTrade::LoadQuantityPresets()
{
    m_keyboardQuantities.clear();
    m_quickQuantities.clear();
    if (m_quantitySettingsName.empty())
        m_quantitySettingsName = kQuantityPresetsName;
    QuantityPresets presets = LoadQuantityPresetRecord(m_quantitySettingsName);
    m_keyboardQuantities = std::move(presets.keyboard);
    m_quickQuantities = std::move(presets.quick);
    m_showQuickQuantities = presets.showQuick;
}
