/*
 * Wraps a menu handle together with whether this object must destroy it. LoadMenu and
 * CreatePopupMenu produce owned handles, GetSubMenu a borrowed one, and DestroyMenu, which the
 * destructor also uses, frees only the owned kind.
 */
#include "menu.h"

#include "modal_responder.h"
#include "module_state.h"
#include "wnd.h"

CMenu::~CMenu()
{
    if (m_owned)
        DestroyMenu();
}

BOOL CMenu::LoadMenu(UINT id)
{
    // Drops the old menu first, so a failed load leaves the object empty.
    DestroyMenu();
    m_hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
    m_owned = m_hMenu != nullptr;
    return m_hMenu != nullptr;
}

BOOL CMenu::CreatePopupMenu()
{
    DestroyMenu();
    m_hMenu = ::CreatePopupMenu();
    m_owned = m_hMenu != nullptr;
    return m_hMenu != nullptr;
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    const BOOL done = m_owned ? ::DestroyMenu(m_hMenu) : TRUE;
    m_hMenu = nullptr;
    m_owned = false;
    return done;
}

CMenu CMenu::GetSubMenu(int position) const
{
    CMenu sub;
    // m_owned stays false, so the result must not be used after the parent menu is destroyed.
    sub.m_hMenu = ::GetSubMenu(m_hMenu, position);
    return sub;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const std::wstring& text)
{
    return ::AppendMenuW(m_hMenu, flags, id, (flags & MF_SEPARATOR) ? nullptr : text.c_str());
}

std::wstring CMenu::GetMenuString(UINT id, UINT flags) const
{
    wchar_t text[256] = {};
    ::GetMenuStringW(m_hMenu, id, text, 255, flags);
    return text;
}

UINT CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner) const
{
    if (m_hMenu == nullptr)
        return 0;
    return AfxGetModalResponder()->TrackPopupMenu(m_hMenu, flags, x, y, owner != nullptr ? owner->m_hWnd : nullptr);
}
