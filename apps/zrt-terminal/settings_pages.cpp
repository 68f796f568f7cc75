#include "settings_pages.h"

#include "host/instruction_names.h"
#include "util/json_read.h"

using Zenro::Utility::GetJsonInt;

SettingsPage SettingsPageOf(const Json::Value& params)
{
    if (GetJsonInt(params, kMainTabParameter.wide, 0) == kTradeParametersTab &&
        GetJsonInt(params, kSubTabParameter.wide, 0) == kOrderEntrySubTab)
        return SettingsPage::OrderEntry;
    return SettingsPage::KeyboardOrder;
}
