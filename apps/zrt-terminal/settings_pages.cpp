#include "settings_pages.h"

#include "util/json_read.h"

using Zenro::Utility::GetJsonInt;

namespace {

constexpr int kTradeParameters = 1003;
constexpr int kOrderEntryTab = 1;

}  // namespace

SettingsPage SettingsPageOf(const Json::Value& params)
{
    if (GetJsonInt(params, L"MainTab", 0) == kTradeParameters && GetJsonInt(params, L"SubTab", 0) == kOrderEntryTab)
        return SettingsPage::OrderEntry;
    return SettingsPage::KeyboardOrder;
}
