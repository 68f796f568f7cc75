#include "settings_dialog.h"

#include <commctrl.h>

#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "afx/afx.h"
#include "app/key_routing.h"
#include "hotkey_settings.h"
#include "order_entry_settings.h"
#include "settings_dialog_ids.h"
#include "settings_pages.h"
#include "shortcut/action_catalogue.h"
#include "shortcut/key_names.h"
#include "shortcut/key_state.h"
#include "shortcut/keyboard_settings.h"
#include "shortcut/shortcut_list_text.h"
#include "terminal/settings.h"
#include "util/format.h"
#include "util/price_type_names.h"

namespace {

using Zenro::Terminal::Model;

// ---- dialog items ---------------------------------------------------------

std::wstring ItemText(HWND dialog, int id)
{
    HWND item = ::GetDlgItem(dialog, id);
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(item)) + 1, L'\0');
    ::GetWindowTextW(item, text.data(), static_cast<int>(text.size()));
    text.resize(std::wcslen(text.c_str()));
    return text;
}

void SetItemText(HWND dialog, int id, const std::wstring& text)
{
    ::SetDlgItemTextW(dialog, id, text.c_str());
}

bool IsChecked(HWND dialog, int id)
{
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void SetChecked(HWND dialog, int id, bool checked)
{
    ::CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void AddChoice(HWND dialog, int id, const std::wstring& text, LPARAM value)
{
    const LRESULT index = ::SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    ::SendDlgItemMessageW(dialog, id, CB_SETITEMDATA, static_cast<WPARAM>(index), value);
}

// false when no item holds value.
bool SelectChoice(HWND dialog, int id, LPARAM value)
{
    const int count = static_cast<int>(::SendDlgItemMessageW(dialog, id, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (::SendDlgItemMessageW(dialog, id, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == value) {
            ::SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            return true;
        }
    return false;
}

LPARAM ChosenValue(HWND dialog, int id, LPARAM fallback)
{
    const LRESULT index = ::SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? fallback
                           : ::SendDlgItemMessageW(dialog, id, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
}

void ShowItems(HWND dialog, int first, int last, bool show)
{
    for (int id = first; id <= last; ++id)
        if (HWND item = ::GetDlgItem(dialog, id))
            ::ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

// A whole decimal number, nothing after it.
bool ReadInteger(const std::wstring& text, long long& value)
{
    if (text.empty())
        return false;
    wchar_t* end = nullptr;
    value = std::wcstoll(text.c_str(), &end, 10);
    return end != nullptr && *end == L'\0' && value >= 0;
}

bool ReadAmount(const std::wstring& text, double& value)
{
    if (text.empty())
        return false;
    wchar_t* end = nullptr;
    value = std::wcstod(text.c_str(), &end);
    return end != nullptr && *end == L'\0' && value >= 0.0 && value < 1e15;
}

// A price type's one-character code as its item: "1 对手价".
void AddPriceTypes(HWND dialog, int id, const std::wstring& current)
{
    for (const wchar_t* code : {L"1", L"4", L"5", L"6"})
        AddChoice(dialog, id, std::wstring(code) + L" " + GetPriceTypeName(code), code[0]);
    const wchar_t chosen = current.empty() ? L'1' : current[0];
    if (!SelectChoice(dialog, id, chosen)) {
        const std::wstring code(1, chosen);
        AddChoice(dialog, id, code + L" " + GetPriceTypeName(code), chosen);
        SelectChoice(dialog, id, chosen);
    }
}

std::wstring ComboName(unsigned mask, unsigned virtualKey)
{
    const std::wstring text = KeyText(mask, virtualKey);
    return text.empty() ? FormatString(L"键码 %d（列表中不显示名称）", static_cast<int>(virtualKey)) : text;
}

// ---- the key box ----------------------------------------------------------

// The row editor's key box takes the next key pressed in it, with the
// modifiers held, instead of typing; Tab and Esc still move on and cancel.
struct KeyCapture {
    unsigned mask = 0;
    unsigned virtualKey = 0;
};

constexpr UINT_PTR kKeyCaptureId = 1;

LRESULT CALLBACK KeyCaptureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    auto* capture = reinterpret_cast<KeyCapture*>(data);
    switch (message) {
        case WM_GETDLGCODE:
            if (lParam != 0 && (wParam == VK_TAB || wParam == VK_ESCAPE))
                return 0;
            return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            const unsigned virtualKey = static_cast<unsigned>(wParam & 0xFFFF);
            const unsigned mask = CurrentModifierMask();
            if (IsModifierKey(virtualKey)) {
                // While only modifiers are down the box shows them, as a hint.
                std::wstring held;
                AppendModifierText(held, mask);
                if (capture->virtualKey == 0)
                    ::SetWindowTextW(window, held.c_str());
                return 0;
            }
            capture->mask = mask;
            capture->virtualKey = virtualKey;
            ::SetWindowTextW(window, ComboName(mask, virtualKey).c_str());
            return 0;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (capture->virtualKey == 0)
                ::SetWindowTextW(window, L"");
            return 0;
        // Nothing types into the box, and Alt and F10 open no menu.
        case WM_CHAR:
        case WM_SYSCHAR:
        case WM_DEADCHAR:
        case WM_SYSDEADCHAR: return 0;
        case WM_NCDESTROY: ::RemoveWindowSubclass(window, KeyCaptureProc, kKeyCaptureId); break;
        default: break;
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

// ---- the parameter dialog -------------------------------------------------

class SettingsDialog {
public:
    SettingsDialog(Model& model, SettingsPage page)
        : m_model(model),
          m_page(page),
          m_hotKeyRecord(model.settings.Record(kShortcutSettingsName)),
          m_hotKeys(m_hotKeyRecord)
    {
        m_orderRecords.orderSettings = model.settings.Record(Zenro::Terminal::kOrderSettingsRecord);
        m_orderRecords.panelBase = model.settings.Record(kPanelBaseSettingsRecord);
        m_orderRecords.quantityPresets = model.settings.Record(kQuantityPresetsName);
    }

    bool Run(HWND owner)
    {
        return AfxDialogBoxWithUiFont(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_PARA_CONFIG), owner, Proc,
                                      reinterpret_cast<LPARAM>(this)) == IDOK;
    }

private:
    struct Command {
        int id;
        void (SettingsDialog::*handler)();
    };
    static const Command kCommands[];
    BOOL RunCommand(int id);

    static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_INITDIALOG) {
            ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            auto* self = reinterpret_cast<SettingsDialog*>(lParam);
            self->m_dialog = dialog;
            self->OnInit();
            return TRUE;
        }
        auto* self = reinterpret_cast<SettingsDialog*>(::GetWindowLongPtrW(dialog, DWLP_USER));
        if (self == nullptr)
            return FALSE;
        if (message == WM_COMMAND) {
            const int id = LOWORD(wParam), code = HIWORD(wParam);
            if (code == BN_CLICKED)
                return self->RunCommand(id);
            if ((id == IDC_KEY && code == EN_CHANGE) || (id == IDC_ACTION && code == CBN_SELCHANGE)) {
                self->UpdateEditor();
                return TRUE;
            }
            return FALSE;
        }
        if (message == WM_NOTIFY) {
            const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->idFrom == IDC_PAGES && header->code == TCN_SELCHANGE) {
                self->ShowPage(static_cast<int>(::SendDlgItemMessageW(dialog, IDC_PAGES, TCM_GETCURSEL, 0, 0)));
                return TRUE;
            }
            if (header->idFrom == IDC_ROWS && header->code == LVN_ITEMCHANGED) {
                const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
                if ((change->uNewState & LVIS_SELECTED) != 0 && (change->uOldState & LVIS_SELECTED) == 0)
                    self->ShowRow(change->iItem);
                return TRUE;
            }
        }
        return FALSE;
    }

    void OnInit()
    {
        HWND pages = ::GetDlgItem(m_dialog, IDC_PAGES);
        int index = 0;
        for (const wchar_t* title : {L"键盘下单", L"下单"}) {
            TCITEMW item = {};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t*>(title);
            ::SendMessageW(pages, TCM_INSERTITEMW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&item));
        }

        HWND rows = ::GetDlgItem(m_dialog, IDC_ROWS);
        ::SendMessageW(rows, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
        index = 0;
        for (const auto& [title, width] : {std::pair<const wchar_t*, int>{L"行", 36}, {L"快捷键", 380}}) {
            LVCOLUMNW column = {};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.pszText = const_cast<wchar_t*>(title);
            column.cx = width;
            ::SendMessageW(rows, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&column));
        }
        ::SendDlgItemMessageW(m_dialog, IDC_WARNINGS, LB_SETHORIZONTALEXTENT, 900, 0);
        for (int action = kFirstAction; action <= kLastAction; ++action)
            AddChoice(m_dialog, IDC_ACTION, ActionNameText(action), action);
        AddChoice(m_dialog, IDC_DIRECTION, L"买", 48);
        AddChoice(m_dialog, IDC_DIRECTION, L"卖", 49);
        AddChoice(m_dialog, IDC_OFFSET, L"开仓", 48);
        AddChoice(m_dialog, IDC_OFFSET, L"平仓", 49);
        AddChoice(m_dialog, IDC_OFFSET, L"自动", 50);
        ::SetWindowSubclass(::GetDlgItem(m_dialog, IDC_KEY), KeyCaptureProc, kKeyCaptureId,
                            reinterpret_cast<DWORD_PTR>(&m_capture));
        HotKeyChoice fresh;
        fresh.action = kSendOrderConfirm;
        ShowChoice(fresh);
        SetChecked(m_dialog, IDC_RESTRICT_OTHERS, m_hotKeys.RestrictOtherHotKeys());
        FillRows(m_hotKeys.Size() == 0 ? -1 : 0);
        FillOrderEntry();

        const int page = static_cast<int>(m_page);
        ::SendMessageW(pages, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
        ShowPage(page);
    }

    void ShowPage(int page)
    {
        const bool keyboard = page == static_cast<int>(SettingsPage::KeyboardOrder);
        ShowItems(m_dialog, IDC_ROWS_CAPTION, IDC_ROW_GROUP, keyboard);
        ShowItems(m_dialog, IDC_KEY_CAPTION, IDC_STEP, keyboard);
        if (keyboard)
            UpdateEditor();
        ShowItems(m_dialog, IDC_ORDER_GROUP, IDC_LIMITS_HINT, page == static_cast<int>(SettingsPage::OrderEntry));
    }

    int SelectedRow() const
    {
        return static_cast<int>(
            ::SendDlgItemMessageW(m_dialog, IDC_ROWS, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }

    // The rows as the panel lists them, and what is wrong with them.
    void FillRows(int select)
    {
        HWND rows = ::GetDlgItem(m_dialog, IDC_ROWS);
        ::SendMessageW(rows, LVM_DELETEALLITEMS, 0, 0);
        for (size_t i = 0; i < m_hotKeys.Size(); ++i) {
            std::wstring number = IntToString(static_cast<int>(i + 1));
            LVITEMW item = {};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(i);
            item.pszText = number.data();
            ::SendMessageW(rows, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
            std::wstring text = m_hotKeys.RowText(i);
            item.iSubItem = 1;
            item.pszText = text.data();
            ::SendMessageW(rows, LVM_SETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
        }
        if (select >= 0 && select < static_cast<int>(m_hotKeys.Size())) {
            LVITEMW state = {};
            state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
            ::SendMessageW(rows, LVM_SETITEMSTATE, static_cast<WPARAM>(select), reinterpret_cast<LPARAM>(&state));
            ::SendMessageW(rows, LVM_ENSUREVISIBLE, static_cast<WPARAM>(select), FALSE);
        }

        HWND warnings = ::GetDlgItem(m_dialog, IDC_WARNINGS);
        ::SendMessageW(warnings, LB_RESETCONTENT, 0, 0);
        const std::vector<HotKeyWarning> found = m_hotKeys.Warnings();
        for (const HotKeyWarning& warning : found)
            ::SendMessageW(warnings, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(warning.text.c_str()));
        SetItemText(m_dialog, IDC_WARNINGS_CAPTION,
                    found.empty()
                        ? std::wstring(L"提示：没有冲突")
                        : FormatString(L"提示：%d 条（只是提醒，仍按列表保存）", static_cast<int>(found.size())));
        UpdateEditor();
    }

    // The row editor under the list: a selected row is shown in it, 添加
    // appends what it holds and 修改 writes it over the selected row.
    void ShowChoice(const HotKeyChoice& choice)
    {
        m_capture.mask = choice.mask;
        m_capture.virtualKey = choice.virtualKey;
        SetItemText(m_dialog, IDC_KEY,
                    choice.virtualKey == 0 ? std::wstring() : ComboName(choice.mask, choice.virtualKey));
        if (!SelectChoice(m_dialog, IDC_ACTION, choice.action))
            SelectChoice(m_dialog, IDC_ACTION, kSendOrderConfirm);
        SelectChoice(m_dialog, IDC_DIRECTION, choice.direction);
        SelectChoice(m_dialog, IDC_OFFSET, choice.offset);
        SetItemText(m_dialog, IDC_STEP, IntToString(choice.step > 0 ? choice.step : 1));
        UpdateEditor();
    }

    void ShowRow(int index)
    {
        if (index >= 0 && index < static_cast<int>(m_hotKeys.Size()))
            ShowChoice(ChoiceOfRow(m_hotKeys.Row(static_cast<size_t>(index))));
    }

    HotKeyChoice EditedChoice() const
    {
        HotKeyChoice choice;
        choice.mask = m_capture.mask;
        choice.virtualKey = m_capture.virtualKey;
        choice.action = static_cast<int>(ChosenValue(m_dialog, IDC_ACTION, kSendOrderConfirm));
        choice.direction = static_cast<int>(ChosenValue(m_dialog, IDC_DIRECTION, 48));
        choice.offset = static_cast<int>(ChosenValue(m_dialog, IDC_OFFSET, 48));
        long long step = 0;
        choice.step =
            ReadInteger(ItemText(m_dialog, IDC_STEP), step) && step > 0 && step < 1000000 ? static_cast<int>(step) : 1;
        return choice;
    }

    // Offers only what the chosen action reads; a row needs a key.
    void UpdateEditor()
    {
        const HotKeyChoice choice = EditedChoice();
        const ActionMembers members = MembersOfAction(choice.action);
        ShowItems(m_dialog, IDC_DIRECTION_CAPTION, IDC_DIRECTION, members.direction);
        ShowItems(m_dialog, IDC_OFFSET_CAPTION, IDC_OFFSET, members.offset);
        ShowItems(m_dialog, IDC_STEP_CAPTION, IDC_STEP, members.step);
        ::EnableWindow(::GetDlgItem(m_dialog, IDC_ROW_ADD), choice.virtualKey != 0);
        ::EnableWindow(::GetDlgItem(m_dialog, IDC_ROW_EDIT), choice.virtualKey != 0 && SelectedRow() >= 0);
    }

    void OnAdd()
    {
        m_hotKeys.Add(EditedChoice());
        FillRows(static_cast<int>(m_hotKeys.Size()) - 1);
    }

    void OnEdit()
    {
        const int selected = SelectedRow();
        if (selected < 0)
            return;
        m_hotKeys.Replace(static_cast<size_t>(selected), EditedChoice());
        FillRows(selected);
    }

    void OnRemove()
    {
        const int selected = SelectedRow();
        if (selected < 0)
            return;
        m_hotKeys.Remove(static_cast<size_t>(selected));
        FillRows(selected < static_cast<int>(m_hotKeys.Size()) ? selected : selected - 1);
    }

    void Move(int delta)
    {
        const int selected = SelectedRow();
        if (selected >= 0 && m_hotKeys.Move(static_cast<size_t>(selected), delta))
            FillRows(selected + delta);
    }
    void OnUp() { Move(-1); }
    void OnDown() { Move(1); }

    void OnRestrict() { m_hotKeys.SetRestrictOtherHotKeys(IsChecked(m_dialog, IDC_RESTRICT_OTHERS)); }

    void FillOrderEntry()
    {
        const OrderEntrySettings s = ReadOrderEntrySettings(m_orderRecords);
        SetChecked(m_dialog, IDC_CHECK_BEFORE_ORDER, s.checkBeforeOrder);
        SetChecked(m_dialog, IDC_RESET_PRICE, s.resetPriceAfterOrder);
        SetChecked(m_dialog, IDC_RESET_QUANTITY, s.resetQuantityAfterOrder);
        SetItemText(m_dialog, IDC_DEFAULT_QUANTITY, IntToString(s.defaultQuantity));
        AddPriceTypes(m_dialog, IDC_ONE_KEY_PRICE, s.oneKeyPriceType);
        SetItemText(m_dialog, IDC_CLOSE_FLAG, s.closeOffsetFlag);
        SetItemText(m_dialog, IDC_PRICE_MODE, IntToString(s.priceInputMode));
        SetItemText(m_dialog, IDC_OVER_PRICE, IntToString(s.overPriceTicks));
        AddPriceTypes(m_dialog, IDC_DEFAULT_PRICE, s.defaultPriceType);
        AddChoice(m_dialog, IDC_HEDGE, L"投机", L'1');
        AddChoice(m_dialog, IDC_HEDGE, L"套利", L'2');
        AddChoice(m_dialog, IDC_HEDGE, L"保值", L'3');
        SelectChoice(m_dialog, IDC_HEDGE, s.defaultHedgeFlag.empty() ? L'1' : s.defaultHedgeFlag[0]);
        SetItemText(m_dialog, IDC_KEYBOARD_QUANTITIES, s.keyboardQuantities);
        SetItemText(m_dialog, IDC_QUICK_QUANTITIES, s.quickQuantities);
        SetChecked(m_dialog, IDC_SHOW_QUICK, s.showQuickQuantities);
        SetItemText(m_dialog, IDC_MAX_LOTS, FormatString(L"%lld", s.maxOrderLots));
        SetItemText(m_dialog, IDC_MAX_VALUE, DoubleToString(-1, s.maxOrderValue));
    }

    // false, with the field shown and focused, when a number does not read.
    bool Refuse(int id, const wchar_t* text)
    {
        ::SendDlgItemMessageW(m_dialog, IDC_PAGES, TCM_SETCURSEL, static_cast<WPARAM>(SettingsPage::OrderEntry), 0);
        ShowPage(static_cast<int>(SettingsPage::OrderEntry));
        AfxUiMessageBox(m_dialog, text, L"参数设置", MB_OK | MB_ICONINFORMATION);
        ::SetFocus(::GetDlgItem(m_dialog, id));
        return false;
    }

    bool GatherOrderEntry(OrderEntrySettings& s)
    {
        s = ReadOrderEntrySettings(m_orderRecords);
        long long number = 0;
        s.checkBeforeOrder = IsChecked(m_dialog, IDC_CHECK_BEFORE_ORDER);
        s.resetPriceAfterOrder = IsChecked(m_dialog, IDC_RESET_PRICE);
        s.resetQuantityAfterOrder = IsChecked(m_dialog, IDC_RESET_QUANTITY);
        if (!ReadInteger(ItemText(m_dialog, IDC_DEFAULT_QUANTITY), number) || number < 1 || number > 1000000)
            return Refuse(IDC_DEFAULT_QUANTITY, L"默认数量应为 1 到 1000000 的整数");
        s.defaultQuantity = static_cast<int>(number);
        s.oneKeyPriceType = std::wstring(1, static_cast<wchar_t>(ChosenValue(m_dialog, IDC_ONE_KEY_PRICE, L'1')));
        s.closeOffsetFlag = ItemText(m_dialog, IDC_CLOSE_FLAG);
        if (!ReadInteger(ItemText(m_dialog, IDC_PRICE_MODE), number) || number > 100)
            return Refuse(IDC_PRICE_MODE, L"价格输入模式应为不小于 0 的整数");
        s.priceInputMode = static_cast<int>(number);
        if (!ReadInteger(ItemText(m_dialog, IDC_OVER_PRICE), number) || number > 1000)
            return Refuse(IDC_OVER_PRICE, L"超价跳数应为 0 到 1000 的整数");
        s.overPriceTicks = static_cast<int>(number);
        s.defaultPriceType = std::wstring(1, static_cast<wchar_t>(ChosenValue(m_dialog, IDC_DEFAULT_PRICE, L'1')));
        s.defaultHedgeFlag = std::wstring(1, static_cast<wchar_t>(ChosenValue(m_dialog, IDC_HEDGE, L'1')));
        s.keyboardQuantities = ItemText(m_dialog, IDC_KEYBOARD_QUANTITIES);
        s.quickQuantities = ItemText(m_dialog, IDC_QUICK_QUANTITIES);
        s.showQuickQuantities = IsChecked(m_dialog, IDC_SHOW_QUICK);
        if (!ReadInteger(ItemText(m_dialog, IDC_MAX_LOTS), number) || number > 1000000000)
            return Refuse(IDC_MAX_LOTS, L"单笔最大手数应为不小于 0 的整数（0 为不限制）");
        s.maxOrderLots = number;
        double amount = 0.0;
        if (!ReadAmount(ItemText(m_dialog, IDC_MAX_VALUE), amount))
            return Refuse(IDC_MAX_VALUE, L"单笔最大金额应为不小于 0 的数（0 为不限制）");
        s.maxOrderValue = amount;
        return true;
    }

    // Each record that changed is written as the host's dialog writes it.
    void OnOK()
    {
        OrderEntrySettings entry;
        if (!GatherOrderEntry(entry))
            return;
        const OrderEntryRecords unchanged =
            WriteOrderEntrySettings(ReadOrderEntrySettings(m_orderRecords), m_orderRecords);
        const OrderEntryRecords written = WriteOrderEntrySettings(entry, m_orderRecords);
        if (written.orderSettings != unchanged.orderSettings)
            m_model.WriteConfigFromHost(Zenro::Terminal::kOrderSettingsRecord, written.orderSettings);
        if (written.panelBase != unchanged.panelBase)
            m_model.WriteConfigFromHost(kPanelBaseSettingsRecord, written.panelBase);
        if (written.quantityPresets != unchanged.quantityPresets)
            m_model.WriteConfigFromHost(kQuantityPresetsName, written.quantityPresets);
        const Json::Value hotKeys = m_hotKeys.Record();
        if (hotKeys != HotKeySettings(m_hotKeyRecord).Record())
            m_model.WriteConfigFromHost(kShortcutSettingsName, hotKeys);
        ::EndDialog(m_dialog, IDOK);
    }

    void OnCancel() { ::EndDialog(m_dialog, IDCANCEL); }

    Model& m_model;
    SettingsPage m_page;
    HWND m_dialog = nullptr;
    Json::Value m_hotKeyRecord;
    HotKeySettings m_hotKeys;
    OrderEntryRecords m_orderRecords;
    KeyCapture m_capture;
};

const SettingsDialog::Command SettingsDialog::kCommands[] = {
    {IDC_ROW_ADD, &SettingsDialog::OnAdd},
    {IDC_ROW_EDIT, &SettingsDialog::OnEdit},
    {IDC_ROW_REMOVE, &SettingsDialog::OnRemove},
    {IDC_ROW_UP, &SettingsDialog::OnUp},
    {IDC_ROW_DOWN, &SettingsDialog::OnDown},
    {IDC_RESTRICT_OTHERS, &SettingsDialog::OnRestrict},
    {IDOK, &SettingsDialog::OnOK},
    {IDCANCEL, &SettingsDialog::OnCancel},
};

BOOL SettingsDialog::RunCommand(int id)
{
    for (const Command& command : kCommands)
        if (command.id == id) {
            (this->*command.handler)();
            return TRUE;
        }
    return FALSE;
}

}  // namespace

bool ShowSettingsDialog(HWND owner, Model& model, const Json::Value& params)
{
    SettingsDialog dialog(model, SettingsPageOf(params));
    return dialog.Run(owner);
}
