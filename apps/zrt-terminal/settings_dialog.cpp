/*
 * Shows the modal parameter dialog with two pages, one for the hot-key rows and one for order
 * entry, and writes the changed records to the model on OK. The dialog works on copies taken when
 * it is built: hot-key edits go into m_hotKeys at once, while the order-entry controls are read
 * only on OK. What the order-entry page first showed is remembered, so that untouched values go
 * back exactly as read. Both pages are controls of one dialog, shown and hidden in ranges of ids.
 */
#include "settings_dialog.h"

#include <commctrl.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "afx/afx.h"
#include "dialog_items.h"
#include "host/setting_names.h"
#include "hotkey_settings.h"
#include "key_capture_box.h"
#include "keys/action_catalogue.h"
#include "keys/hot_key_record.h"
#include "order_entry_settings.h"
#include "settings_dialog_ids.h"
#include "settings_pages.h"
#include "terminal/settings.h"
#include "terminal_dialog.h"
#include "util/format.h"
#include "window_place.h"

using Zenro::Keys::ActionNameText;
using Zenro::Keys::kFirstAction;
using Zenro::Keys::kLastAction;
using Zenro::Keys::kSendOrderConfirm;
using Zenro::Utility::IntToString;

namespace {

using Zenro::Terminal::Model;

// Lives for one run of the dialog. OnMessage is the way in for what the window reports: button
// clicks go through the kCommands table, and tab and list notifications go to ShowPage and
// ShowRow.
class SettingsDialog : public TerminalDialog {
public:
    SettingsDialog(Model& model, SettingsPage page)
        : TerminalDialog(model.journal, "参数设置"),
          m_model(model),
          m_page(page),
          m_hotKeyRecord(model.settings.Record(kShortcutSettingsName)),
          m_hotKeys(m_hotKeyRecord)
    {
        // Taken once, here. On OK these same copies are the base for both the new records and the
        // comparison that finds what changed.
        m_orderRecords.orderSettings = model.settings.Record(Zenro::Terminal::kOrderSettingsRecord);
        m_orderRecords.panelBase = model.settings.Record(kOrderPanelSettingsName);
        m_orderRecords.quantityPresets = model.settings.Record(kQuantityPresetsName);
    }

    // True means closed with OK, even when nothing was changed and so nothing was written.
    bool Run(HWND owner) { return RunModal(owner, IDD_PARA_CONFIG) == IDOK; }

private:
    struct Command {
        int id;
        void (SettingsDialog::*handler)();
    };
    static const Command kCommands[];
    BOOL RunCommand(int id);

    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_INITDIALOG) {
            // Set before OnInit, as filling the controls sends notifications back into OnMessage,
            // and their handlers already use m_dialog.
            m_dialog = Window();
            OnInit();
            return TRUE;
        }
        if (message == WM_COMMAND) {
            const int id = LOWORD(wParam), code = HIWORD(wParam);
            // Enter and Esc arrive here as well: the dialog manager sends them as IDOK and
            // IDCANCEL with a code of 0, which is BN_CLICKED.
            if (code == BN_CLICKED)
                return RunCommand(id);
            // A new key decides whether the row buttons are enabled, and a new action decides
            // which fields are shown.
            if ((id == IDC_KEY && code == EN_CHANGE) || (id == IDC_ACTION && code == CBN_SELCHANGE)) {
                UpdateEditor();
                return TRUE;
            }
            return FALSE;
        }
        if (message == WM_NOTIFY) {
            const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->idFrom == IDC_PAGES && header->code == TCN_SELCHANGE) {
                ShowPage(static_cast<int>(::SendDlgItemMessageW(m_dialog, IDC_PAGES, TCM_GETCURSEL, 0, 0)));
                return TRUE;
            }
            if (header->idFrom == IDC_ROWS && header->code == LVN_ITEMCHANGED) {
                const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
                // A list view reports each change of state. Going from one row to another gives
                // one message for the row left and one for the row entered; only the second loads
                // the editor. Rows selected by FillRows come through here too.
                if ((change->uNewState & LVIS_SELECTED) != 0 && (change->uOldState & LVIS_SELECTED) == 0)
                    ShowRow(change->iItem);
                return TRUE;
            }
        }
        return FALSE;
    }

    // Fills the choice boxes before anything is selected in them, and both pages before one of
    // them is shown.
    void OnInit()
    {
        HWND pages = ::GetDlgItem(m_dialog, IDC_PAGES);
        int index = 0;
        // The tab's index is used as the value of SettingsPage throughout, so the titles must
        // stand in the order of that enum.
        for (const wchar_t* title : {L"键盘下单", L"下单"}) {
            TCITEMW item = {};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t*>(title);
            ::SendMessageW(pages, TCM_INSERTITEMW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&item));
        }

        HWND rows = ::GetDlgItem(m_dialog, IDC_ROWS);
        ::SendMessageW(rows, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
        index = 0;
        for (const auto& [title, width] :
             {std::pair<const wchar_t*, int>{L"行", 36}, {L"快捷键", 290}, {L"说明", 120}}) {
            LVCOLUMNW column = {};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.pszText = const_cast<wchar_t*>(title);
            // The widths in the list above are for an unscaled display.
            column.cx = ScaleToDpi(width, Dpi());
            ::SendMessageW(rows, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&column));
        }
        ::SendDlgItemMessageW(m_dialog, IDC_WARNINGS, LB_SETHORIZONTALEXTENT, ScaleToDpi(900, Dpi()), 0);
        for (int action = kFirstAction; action <= kLastAction; ++action)
            AddChoice(m_dialog, IDC_ACTION, ActionNameText(action), action);
        // The number stored with each label is what SelectChoice looks for and ChosenValue gives
        // back, so it must equal what HotKeyChoice holds. EditedChoice falls back on 48 for both
        // boxes.
        AddChoice(m_dialog, IDC_DIRECTION, L"买", 48);
        AddChoice(m_dialog, IDC_DIRECTION, L"卖", 49);
        AddChoice(m_dialog, IDC_OFFSET, L"开仓", 48);
        AddChoice(m_dialog, IDC_OFFSET, L"平仓", 49);
        AddChoice(m_dialog, IDC_OFFSET, L"自动", 50);
        // The key box and the editor share m_capture: EditedChoice takes the key from it and not
        // from the text in the box.
        CaptureKeysIn(::GetDlgItem(m_dialog, IDC_KEY), m_capture);
        HotKeyChoice fresh;
        fresh.action = kSendOrderConfirm;
        // Gives the editor a starting state for an empty list. With rows present, FillRows selects
        // the first one and its notification replaces this.
        ShowChoice(fresh);
        SetChecked(m_dialog, IDC_RESTRICT_OTHERS, m_hotKeys.RestrictOtherHotKeys());
        FillRows(m_hotKeys.Size() == 0 ? -1 : 0);
        FillOrderEntry();

        const int page = static_cast<int>(m_page);
        ::SendMessageW(pages, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
        // Selecting a tab by message sends no TCN_SELCHANGE, so the page has to be shown by hand.
        ShowPage(page);
    }

    // Shows one page's controls and hides the other's. An index that is neither page hides both.
    void ShowPage(int page)
    {
        const bool keyboard = page == static_cast<int>(SettingsPage::KeyboardOrder);
        ShowItems(m_dialog, IDC_ROWS_CAPTION, IDC_ROW_GROUP, keyboard);
        ShowItems(m_dialog, IDC_KEY_CAPTION, IDC_ROW_NOTE, keyboard);
        // Showing a whole range takes no account of the chosen action, so UpdateEditor runs after
        // it to hide the fields that action does not read.
        if (keyboard)
            UpdateEditor();
        ShowItems(m_dialog, IDC_ORDER_GROUP, IDC_LIMITS_HINT, page == static_cast<int>(SettingsPage::OrderEntry));
    }

    int SelectedRow() const
    {
        // The search starts before the first row and gives -1 when no row is selected, which the
        // callers test for.
        return static_cast<int>(
            ::SendDlgItemMessageW(m_dialog, IDC_ROWS, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }

    // The rows as the panel lists them, each a later row overrides marked,
    // and what is wrong with them: first what changes what a key does.
    void FillRows(int select)
    {
        // Any rebuild clears the note, so OnAdd and OnEdit must set theirs after calling this.
        SetItemText(m_dialog, IDC_ROW_NOTE, L"");
        HWND rows = ::GetDlgItem(m_dialog, IDC_ROWS);
        ::SendMessageW(rows, LVM_DELETEALLITEMS, 0, 0);
        const std::vector<std::optional<size_t>> overriding = m_hotKeys.OverridingRows();
        for (size_t i = 0; i < m_hotKeys.Size(); ++i) {
            // Numbers shown to the user count from 1, indexes from 0. The text is held in a named
            // string because the item only points at it while the message is sent.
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
            if (i < overriding.size() && overriding[i]) {
                // For example, when the row at index 0 is overridden by the one at index 2, its
                // third column reads 被第3行覆盖.
                std::wstring mark = L"被第" + IntToString(static_cast<int>(*overriding[i] + 1)) + L"行覆盖";
                item.iSubItem = 2;
                item.pszText = mark.data();
                ::SendMessageW(rows, LVM_SETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
            }
        }
        // An index outside the list selects nothing; callers pass -1 for an empty list.
        if (select >= 0 && select < static_cast<int>(m_hotKeys.Size())) {
            LVITEMW state = {};
            // Setting this state raises LVN_ITEMCHANGED, and through it ShowRow loads the row into
            // the editor.
            state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
            ::SendMessageW(rows, LVM_SETITEMSTATE, static_cast<WPARAM>(select), reinterpret_cast<LPARAM>(&state));
            ::SendMessageW(rows, LVM_ENSUREVISIBLE, static_cast<WPARAM>(select), FALSE);
        }

        HWND warnings = ::GetDlgItem(m_dialog, IDC_WARNINGS);
        ::SendMessageW(warnings, LB_RESETCONTENT, 0, 0);
        const std::vector<HotKeyWarning> found = m_hotKeys.Warnings();
        int changing = 0;
        for (const HotKeyWarning& warning : found) {
            ::SendMessageW(warnings, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(warning.text.c_str()));
            // Warnings that change what a key does are counted apart, since the caption gives both
            // numbers.
            changing += warning.changesKey ? 1 : 0;
        }
        SetItemText(m_dialog, IDC_WARNINGS_CAPTION, WarningsCaption(static_cast<int>(found.size()), changing));
        // Needed for the case where nothing was selected: no notification arrives then, and the
        // edit button would keep its old state.
        UpdateEditor();
    }

    // The row editor under the list: a selected row is shown in it, 添加
    // appends what it holds and 修改 writes it over the selected row.
    void ShowChoice(const HotKeyChoice& choice)
    {
        // The capture is set before the box's text, because changing the text sends EN_CHANGE, and
        // UpdateEditor then reads the key from the capture.
        m_capture.mask = choice.mask;
        m_capture.virtualKey = choice.virtualKey;
        // A virtual key of 0 means no key, shown as an empty box.
        SetItemText(m_dialog, IDC_KEY,
                    choice.virtualKey == 0 ? std::wstring() : KeyBoxText(choice.mask, choice.virtualKey));
        // An action the box does not list falls back on kSendOrderConfirm, so the box is not left
        // without a choice.
        if (!SelectChoice(m_dialog, IDC_ACTION, choice.action))
            SelectChoice(m_dialog, IDC_ACTION, kSendOrderConfirm);
        SelectChoice(m_dialog, IDC_DIRECTION, choice.direction);
        SelectChoice(m_dialog, IDC_OFFSET, choice.offset);
        SetItemText(m_dialog, IDC_STEP, IntToString(choice.step > 0 ? choice.step : 1));
        // Selecting in a combo box by message sends no CBN_SELCHANGE, so the fields are matched to
        // the new action here.
        UpdateEditor();
    }

    void ShowRow(int index)
    {
        // The index comes from a notification, where -1 can stand for all items at once.
        if (index >= 0 && index < static_cast<int>(m_hotKeys.Size()))
            ShowChoice(ChoiceOfRow(m_hotKeys.Row(static_cast<size_t>(index))));
    }

    // Reads every field, including those hidden for the chosen action; a box with nothing chosen
    // gives the fallback named here.
    HotKeyChoice EditedChoice() const
    {
        HotKeyChoice choice;
        choice.mask = m_capture.mask;
        choice.virtualKey = m_capture.virtualKey;
        choice.action = static_cast<int>(ChosenValue(m_dialog, IDC_ACTION, kSendOrderConfirm));
        choice.direction = static_cast<int>(ChosenValue(m_dialog, IDC_DIRECTION, 48));
        choice.offset = static_cast<int>(ChosenValue(m_dialog, IDC_OFFSET, 48));
        choice.step = QuantityStepOfText(ItemText(m_dialog, IDC_STEP));
        return choice;
    }

    // Offers only what the chosen action reads; a row needs a key.
    void UpdateEditor()
    {
        const HotKeyChoice choice = EditedChoice();
        // Hidden fields keep their contents, so switching to another action and back brings the
        // earlier choice into view again.
        const ActionMembers members = MembersOfAction(choice.action);
        ShowItems(m_dialog, IDC_DIRECTION_CAPTION, IDC_DIRECTION, members.direction);
        ShowItems(m_dialog, IDC_OFFSET_CAPTION, IDC_OFFSET, members.offset);
        ShowItems(m_dialog, IDC_STEP_CAPTION, IDC_STEP, members.step);
        ::EnableWindow(::GetDlgItem(m_dialog, IDC_ROW_ADD), choice.virtualKey != 0);
        ::EnableWindow(::GetDlgItem(m_dialog, IDC_ROW_EDIT), choice.virtualKey != 0 && SelectedRow() >= 0);
    }

    // Said at once, under the editor, when the row added or changed takes a
    // combination from another row or leaves it to one.
    void OnAdd()
    {
        // The editor is read before FillRows, which selects the new last row and so loads the
        // editor afresh from m_hotKeys.
        m_hotKeys.Add(EditedChoice());
        FillRows(static_cast<int>(m_hotKeys.Size()) - 1);
        SetItemText(m_dialog, IDC_ROW_NOTE, m_hotKeys.NoteOnRow(m_hotKeys.Size() - 1));
    }

    void OnEdit()
    {
        const int selected = SelectedRow();
        if (selected < 0)
            return;
        // Replacing keeps the row's position, and position matters: a later row overrides an
        // earlier one with the same combination.
        m_hotKeys.Replace(static_cast<size_t>(selected), EditedChoice());
        FillRows(selected);
        SetItemText(m_dialog, IDC_ROW_NOTE, m_hotKeys.NoteOnRow(static_cast<size_t>(selected)));
    }

    void OnRemove()
    {
        const int selected = SelectedRow();
        if (selected < 0)
            return;
        m_hotKeys.Remove(static_cast<size_t>(selected));
        // The row that moves up into the gap is selected, or the new last one. Of three rows,
        // removing index 0 selects 0 and removing index 2 selects 1; removing the only row gives
        // -1, no selection.
        FillRows(selected < static_cast<int>(m_hotKeys.Size()) ? selected : selected - 1);
    }

    void Move(int delta)
    {
        const int selected = SelectedRow();
        // The list is rebuilt only when the row did move, and the selection follows it, so
        // repeated clicks carry the same row on.
        if (selected >= 0 && m_hotKeys.Move(static_cast<size_t>(selected), delta))
            FillRows(selected + delta);
    }
    void OnUp() { Move(-1); }
    void OnDown() { Move(1); }

    // Held in m_hotKeys like the rows, so it reaches the model only on OK, as part of the same
    // record.
    void OnRestrict() { m_hotKeys.SetRestrictOtherHotKeys(IsChecked(m_dialog, IDC_RESTRICT_OTHERS)); }

    void FillOrderEntry()
    {
        const OrderEntrySettings s = ReadOrderEntrySettings(m_orderRecords);
        SetChecked(m_dialog, IDC_CHECK_BEFORE_ORDER, s.checkBeforeOrder);
        SetChecked(m_dialog, IDC_RESET_PRICE, s.resetPriceAfterOrder);
        SetChecked(m_dialog, IDC_RESET_QUANTITY, s.resetQuantityAfterOrder);
        // These texts are the baseline for ReadOrderEntryFigures. They must be exactly what the
        // boxes are given, or an untouched figure would count as edited.
        m_shownFigures = FiguresOf(s);
        SetFigures(m_shownFigures);
        SetItemText(m_dialog, IDC_LIMITS_HINT, LimitsHint());
        AddPriceTypes(m_dialog, IDC_ONE_KEY_PRICE, s.oneKeyPriceType);
        SetItemText(m_dialog, IDC_CLOSE_FLAG, s.closeOffsetFlag);
        AddPriceTypes(m_dialog, IDC_DEFAULT_PRICE, s.defaultPriceType);
        // The box is given the stored flag and its first character, as its codes are single
        // characters while the stored text may be longer.
        AddCodes(m_dialog, IDC_HEDGE, {{L'1', L"投机"}, {L'2', L"套利"}, {L'3', L"保值"}}, s.defaultHedgeFlag,
                 s.defaultHedgeFlag.substr(0, 1));
        SetItemText(m_dialog, IDC_KEYBOARD_QUANTITIES, s.keyboardQuantities);
        SetItemText(m_dialog, IDC_QUICK_QUANTITIES, s.quickQuantities);
        SetChecked(m_dialog, IDC_SHOW_QUICK, s.showQuickQuantities);
        // Taken after the boxes are filled, so it records the choice each one opens with; -1
        // stands for no choice.
        for (int id : {IDC_ONE_KEY_PRICE, IDC_DEFAULT_PRICE, IDC_HEDGE})
            m_shownChoices.push_back({id, ChosenValue(m_dialog, id, -1)});
    }

    // Ties each number box to its figure and its text member. Filling, reading back and finding
    // the box to blame for a refusal all go through this table, so a new figure needs a row here.
    static constexpr struct {
        int id;
        OrderEntryFigure figure;
        std::wstring OrderEntryFigures::*text;
    } kFigureItems[] = {
        {IDC_DEFAULT_QUANTITY, OrderEntryFigure::DefaultQuantity, &OrderEntryFigures::defaultQuantity},
        {IDC_PRICE_MODE, OrderEntryFigure::PriceInputMode, &OrderEntryFigures::priceInputMode},
        {IDC_OVER_PRICE, OrderEntryFigure::OverPriceTicks, &OrderEntryFigures::overPriceTicks},
        {IDC_MAX_LOTS, OrderEntryFigure::MaxOrderLots, &OrderEntryFigures::maxOrderLots},
        {IDC_MAX_VALUE, OrderEntryFigure::MaxOrderValue, &OrderEntryFigures::maxOrderValue},
    };

    void SetFigures(const OrderEntryFigures& figures)
    {
        for (const auto& item : kFigureItems) SetItemText(m_dialog, item.id, figures.*item.text);
    }

    OrderEntryFigures EditedFigures() const
    {
        OrderEntryFigures figures;
        for (const auto& item : kFigureItems) figures.*item.text = ItemText(m_dialog, item.id);
        return figures;
    }

    // The code chosen in a price or hedge box; the one read when the choice
    // is still the one shown, so that an untouched code is written back as is.
    std::wstring ChosenCode(int id, const std::wstring& read) const
    {
        const LPARAM chosen = ChosenValue(m_dialog, id, -1);
        // Nothing chosen counts as nothing changed.
        if (chosen == -1)
            return read;
        // A hedge flag read as "1" and left alone comes back as the text that was read, even if
        // that was longer than the one character shown. Choosing 套利 instead gives "2", built from
        // the chosen value below.
        for (const auto& [shownId, shownValue] : m_shownChoices)
            if (shownId == id && shownValue == chosen)
                return read;
        return std::wstring(1, static_cast<wchar_t>(chosen));
    }

    // false, with the field shown and focused, when a number does not read.
    bool Refuse(int id, const wchar_t* text)
    {
        ::SendDlgItemMessageW(m_dialog, IDC_PAGES, TCM_SETCURSEL, static_cast<WPARAM>(SettingsPage::OrderEntry), 0);
        // The page is brought up first, since the faulty box may be on the hidden one. Focus is
        // set after the message box closes, because closing it gives the focus back to the dialog.
        ShowPage(static_cast<int>(SettingsPage::OrderEntry));
        AfxUiMessageBox(m_dialog, text, L"参数设置", MB_OK | MB_ICONINFORMATION);
        ::SetFocus(::GetDlgItem(m_dialog, id));
        return false;
    }

    // Fills s from the page, or gives false after Refuse has pointed at the faulty box. In that
    // case s may be half filled and must not be used.
    bool GatherOrderEntry(OrderEntrySettings& s)
    {
        // Starting from the stored values is what lets untouched figures and codes keep them.
        s = ReadOrderEntrySettings(m_orderRecords);
        // The figures are read first because they alone can be refused.
        if (const std::optional<FigureRefusal> refusal = ReadOrderEntryFigures(EditedFigures(), m_shownFigures, s))
            for (const auto& item : kFigureItems)
                if (item.figure == refusal->figure)
                    return Refuse(item.id, refusal->text);
        s.checkBeforeOrder = IsChecked(m_dialog, IDC_CHECK_BEFORE_ORDER);
        s.resetPriceAfterOrder = IsChecked(m_dialog, IDC_RESET_PRICE);
        s.resetQuantityAfterOrder = IsChecked(m_dialog, IDC_RESET_QUANTITY);
        // The second argument is still the code as read at this point, and it is what ChosenCode
        // returns for an untouched box.
        s.oneKeyPriceType = ChosenCode(IDC_ONE_KEY_PRICE, s.oneKeyPriceType);
        s.closeOffsetFlag = ItemText(m_dialog, IDC_CLOSE_FLAG);
        s.defaultPriceType = ChosenCode(IDC_DEFAULT_PRICE, s.defaultPriceType);
        s.defaultHedgeFlag = ChosenCode(IDC_HEDGE, s.defaultHedgeFlag);
        s.keyboardQuantities = ItemText(m_dialog, IDC_KEYBOARD_QUANTITIES);
        s.quickQuantities = ItemText(m_dialog, IDC_QUICK_QUANTITIES);
        s.showQuickQuantities = IsChecked(m_dialog, IDC_SHOW_QUICK);
        return true;
    }

    // Each record that changed is written as the host's dialog writes it.
    void OnOK()
    {
        OrderEntrySettings entry;
        // Returning without EndDialog keeps the dialog open for the correction, and nothing has
        // been written yet.
        if (!GatherOrderEntry(entry))
            return;
        // Writing fills in members a record lacks, so even an untouched page can give something
        // other than the record read. The comparison is therefore with what an untouched page
        // would write: a missing record stays missing until a setting in it changes.
        const OrderEntryRecords unchanged =
            WriteOrderEntrySettings(ReadOrderEntrySettings(m_orderRecords), m_orderRecords);
        const OrderEntryRecords written = WriteOrderEntrySettings(entry, m_orderRecords);
        if (written.orderSettings != unchanged.orderSettings)
            m_model.WriteConfigFromHost(Zenro::Terminal::kOrderSettingsRecord, written.orderSettings);
        if (written.panelBase != unchanged.panelBase)
            m_model.WriteConfigFromHost(kOrderPanelSettingsName, written.panelBase);
        if (written.quantityPresets != unchanged.quantityPresets)
            m_model.WriteConfigFromHost(kQuantityPresetsName, written.quantityPresets);
        const Json::Value hotKeys = m_hotKeys.Record();
        // The same holds for the hot keys: the stored record is passed through a fresh
        // HotKeySettings, so differences that come only from rewriting it do not count as a
        // change.
        if (hotKeys != HotKeySettings(m_hotKeyRecord).Record())
            m_model.WriteConfigFromHost(kShortcutSettingsName, hotKeys);
        ::EndDialog(m_dialog, IDOK);
    }

    // There is nothing to undo, as every edit so far was made to the dialog's own copies.
    void OnCancel() { ::EndDialog(m_dialog, IDCANCEL); }

    Model& m_model;
    SettingsPage m_page;
    HWND m_dialog = nullptr;
    // Kept as read, for the comparison on OK. It must stay declared before m_hotKeys, which is
    // built from it.
    Json::Value m_hotKeyRecord;
    HotKeySettings m_hotKeys;
    OrderEntryRecords m_orderRecords;
    KeyCapture m_capture;
    // The number texts and, below, the choices as first shown; neither is changed after
    // FillOrderEntry.
    OrderEntryFigures m_shownFigures;
    std::vector<std::pair<int, LPARAM>> m_shownChoices;
};

// Buttons that act when clicked. The check boxes of the order-entry page are absent because they
// are read only on OK.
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
    // An id without a row is reported as not handled.
    return FALSE;
}

}  // namespace

// Blocks until the dialog is closed. params only picks the page it opens on; the settings
// themselves come from the model.
bool ShowSettingsDialog(HWND owner, Model& model, const Json::Value& params)
{
    SettingsDialog dialog(model, SettingsPageOf(params));
    return dialog.Run(owner);
}
