// Menus from the current module's resources; popups are tracked through the
// modal responder.
#pragma once

#include <windows.h>

#include <string>

#include "afx_export.h"

class CWnd;

class ZRAFX_API CMenu {
public:
    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    CMenu(CMenu&& other) noexcept : m_hMenu(other.m_hMenu), m_owned(other.m_owned) { other.m_hMenu = nullptr; }
    ~CMenu();

    BOOL LoadMenu(UINT id);
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    // A popup of this menu; this menu keeps owning it.
    CMenu GetSubMenu(int position) const;

    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const std::wstring& text = std::wstring());
    UINT CheckMenuItem(UINT id, UINT check) { return ::CheckMenuItem(m_hMenu, id, check); }
    UINT EnableMenuItem(UINT id, UINT enable) { return ::EnableMenuItem(m_hMenu, id, enable); }
    UINT GetMenuState(UINT id, UINT flags) const { return ::GetMenuState(m_hMenu, id, flags); }
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    std::wstring GetMenuString(UINT id, UINT flags) const;

    // The chosen command with TPM_RETURNCMD, 0 when dismissed.
    UINT TrackPopupMenu(UINT flags, int x, int y, CWnd* owner) const;

    HMENU m_hMenu = nullptr;

private:
    bool m_owned = false;
};
