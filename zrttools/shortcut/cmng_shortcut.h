// The module's table of hot keys: key combination -> action and the settings
// row that defined it (handed to the dispatcher as the command's option).
#pragma once

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "host/types.h"

class CMngShortcut {
public:
    CMngShortcut() = default;
    CMngShortcut(const CMngShortcut&) = delete;
    CMngShortcut& operator=(const CMngShortcut&) = delete;
    virtual ~CMngShortcut() = default;

    // Rebuilds the table from the settings record "公共参数键盘下单设置". The old
    // table is emptied first; without a configuration service this raises
    // NullHandleException and the table stays empty.
    void LoadShortcuts();

    // The action of a key-down message under the live modifier state, 0 when it
    // is no hot key. On a hit option receives the row; on a miss it is left as is.
    int32_t GetCommand(const MSG* msg, Json::Value& option);

    // The same for a virtual key and modifier mask already read: writes the
    // trace line and looks the combination up exactly.
    int32_t GetCommandForKey(uint16_t virtualKey, uint16_t mask, Json::Value& option);

    // Held while a dispatched hot key stays down, so auto-repeat does not fire it
    // again; cleared on key-up.
    bool IsKeyHeld() const { return m_keyHeld; }
    void SetKeyHeld(bool held) { m_keyHeld = held; }

    // Set by the panel just before it shows a message box.
    bool IsMessageBoxShown() const { return m_messageBoxShown; }
    void SetMessageBoxShown(bool shown) { m_messageBoxShown = shown; }

    size_t Size() const { return m_table.size(); }

private:
    // The row is not copied: it points into the settings record the table was
    // built from, which the manager keeps.
    // Sorted by combination, one entry per combination.
    struct Entry {
        uint32_t combo = 0;
        int32_t command = 0;
        const Json::Value* option = nullptr;
    };
    using Table = std::vector<Entry>;

    static Table BuildTable(const Json::Value& rows);

    std::shared_ptr<const Json::Value> m_settings;
    Table m_table;
    bool m_keyHeld = false;
    bool m_messageBoxShown = false;
};
