#include "ui_menu.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gdi_objects.h"
#include "ui_font.h"

namespace {

constexpr DWORD kItemMark = 0x5A524D49;  // tells our items from other owner-drawn ones

struct UiMenuItem {
    DWORD mark = kItemMark;
    std::wstring text;
    bool inBar = false;
};

// The items' texts, per menu; a destroyed menu's go at the next call.
std::unordered_map<HMENU, std::vector<std::unique_ptr<UiMenuItem>>> g_items;

void Prune()
{
    for (auto it = g_items.begin(); it != g_items.end();) {
        if (!::IsMenu(it->first))
            it = g_items.erase(it);
        else
            ++it;
    }
}

const UiMenuItem* ItemOf(ULONG_PTR data)
{
    const auto* item = reinterpret_cast<const UiMenuItem*>(data);
    if (item == nullptr)
        return nullptr;
    for (const auto& menu : g_items) {
        for (const auto& owned : menu.second)
            if (owned.get() == item)
                return item;
    }
    return nullptr;
}

void Convert(HMENU menu, bool menuBar)
{
    auto& owned = g_items[menu];
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_SUBMENU | MIIM_DATA;
        info.dwTypeData = text;
        info.cch = 255;
        if (!::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info))
            continue;
        if (info.hSubMenu != nullptr)
            Convert(info.hSubMenu, false);
        if ((info.fType & (MFT_SEPARATOR | MFT_OWNERDRAW | MFT_BITMAP)) != 0)
            continue;
        auto item = std::make_unique<UiMenuItem>();
        item->text = text;
        item->inBar = menuBar;
        MENUITEMINFOW owner = {};
        owner.cbSize = sizeof(owner);
        owner.fMask = MIIM_FTYPE | MIIM_DATA;
        owner.fType = (info.fType & ~static_cast<UINT>(MFT_STRING)) | MFT_OWNERDRAW;
        owner.dwItemData = reinterpret_cast<ULONG_PTR>(item.get());
        if (::SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &owner))
            owned.push_back(std::move(item));
    }
}

void Measure(MEASUREITEMSTRUCT& measure, const UiMenuItem& item)
{
    TEXTMETRICW tm = {};
    RECT r = {0, 0, 0, 0};
    {
        const ScopedGetDC dc(nullptr);
        const ScopedSelectObject font(dc, AfxGetUiFont());
        ::GetTextMetricsW(dc, &tm);
        ::DrawTextW(dc, item.text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    }
    const int check = ::GetSystemMetrics(SM_CXMENUCHECK);
    measure.itemWidth =
        static_cast<UINT>(r.right + (item.inBar ? tm.tmAveCharWidth : 2 * check + 4 * tm.tmAveCharWidth));
    measure.itemHeight = static_cast<UINT>(std::max<int>(tm.tmHeight + 6, ::GetSystemMetrics(SM_CYMENU)));
}

void Draw(const DRAWITEMSTRUCT& draw, const UiMenuItem& item)
{
    const bool selected = (draw.itemState & (ODS_SELECTED | ODS_HOTLIGHT)) != 0;
    const bool grayed = (draw.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    ::FillRect(draw.hDC, &draw.rcItem,
               ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : (item.inBar ? COLOR_MENUBAR : COLOR_MENU)));
    const int oldMode = ::SetBkMode(draw.hDC, TRANSPARENT);
    const COLORREF oldColour = ::SetTextColor(
        draw.hDC, ::GetSysColor(grayed ? COLOR_GRAYTEXT : (selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT)));
    const ScopedSelectObject font(draw.hDC, AfxGetUiFont());
    RECT r = draw.rcItem;
    const int check = ::GetSystemMetrics(SM_CXMENUCHECK);
    if (item.inBar) {
        ::DrawTextW(draw.hDC, item.text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    } else {
        if ((draw.itemState & ODS_CHECKED) != 0) {
            RECT mark = {r.left + 2, r.top + (r.bottom - r.top - check) / 2, r.left + 2 + check, 0};
            mark.bottom = mark.top + check;
            ::DrawTextW(draw.hDC, L"✓", -1, &mark, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        }
        r.left += check + 6;
        r.right -= check;
        const size_t tab = item.text.find(L'\t');
        const std::wstring label = item.text.substr(0, tab);
        ::DrawTextW(draw.hDC, label.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        if (tab != std::wstring::npos) {
            const std::wstring keys = item.text.substr(tab + 1);
            ::DrawTextW(draw.hDC, keys.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        }
    }
    ::SetTextColor(draw.hDC, oldColour);
    ::SetBkMode(draw.hDC, oldMode);
}

}  // namespace

void AfxUseUiFontInMenu(HMENU menu, bool menuBar)
{
    if (menu == nullptr || !::IsMenu(menu))
        return;
    Prune();
    Convert(menu, menuBar);
}

bool AfxHandleUiMenuMessage(UINT message, LPARAM lParam)
{
    if (message == WM_MEASUREITEM) {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (measure == nullptr || measure->CtlType != ODT_MENU)
            return false;
        const UiMenuItem* item = ItemOf(measure->itemData);
        if (item == nullptr)
            return false;
        Measure(*measure, *item);
        return true;
    }
    if (message == WM_DRAWITEM) {
        const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (draw == nullptr || draw->CtlType != ODT_MENU)
            return false;
        const UiMenuItem* item = ItemOf(draw->itemData);
        if (item == nullptr)
            return false;
        Draw(*draw, *item);
        return true;
    }
    return false;
}
