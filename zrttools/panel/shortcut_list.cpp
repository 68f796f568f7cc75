// The list of configured hot keys and the quantity presets.
#include "panel/dlg_shortcut_trade.h"

#include "shortcut/keyboard_settings.h"
#include "shortcut/shortcut_list_text.h"

void CDlgShortcutTrade::LoadShortcutList()
{
    m_shortcutList.DeleteAllItems();
    const ShortcutListContent list = BuildShortcutList(ReadShortcutSettings());
    m_restrictOtherHotKeys = list.restrictOtherHotKeys;
    for (size_t i = 0; i < list.items.size(); ++i)
        m_shortcutList.InsertItem(LVIF_TEXT | LVIF_IMAGE, static_cast<int>(i), list.items[i], 0, 0, 0, 0);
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
