/*
 * Carries a login from the dialog's first offer to the exchange. The form is filled from an
 * account the exchange already knows; on the way back it is checked and turned into a JSON
 * description, which the exchange logs in. The offered funds must survive the trip through text
 * unchanged, because a balance outside the normal range is accepted only when it equals the known
 * one exactly. Refusals come back as false with a text for the user.
 */
#include "terminal/login.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "host/instruction_names.h"
#include "host/record_members.h"
#include "terminal/json_text.h"
#include "util/json_read.h"

using Zenro::Utility::GetJsonString;
using Zenro::Utility::JsonText;

namespace Zenro {
namespace Terminal {

using namespace RecordMember;

namespace {

std::wstring Trimmed(const std::wstring& text)
{
    const size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos)
        return std::wstring();
    return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

// A finite decimal figure and nothing else, read without the C locale.
bool ReadFigure(const std::wstring& text, double& value)
{
    // Characters outside ASCII are refused before the narrowing cast, which could otherwise turn a
    // wide character into a digit.
    std::string ascii;
    for (wchar_t c : text) {
        if (c <= 0 || c > 0x7F)
            return false;
        ascii += static_cast<char>(c);
    }
    const char* end = ascii.data() + ascii.size();
    const auto [at, fault] = std::from_chars(ascii.data(), end, value);
    // from_chars also reads "inf" and "nan", hence isfinite, and stops quietly at the first
    // foreign character, hence at == end: "100x" is refused though 100 was read. The value counts
    // only when this returns true.
    return !ascii.empty() && fault == std::errc() && at == end && std::isfinite(value);
}

}  // namespace

LoginForm FormFor(Model& model)
{
    LoginForm form;
    const Account* known = model.exchange.Current();
    // When F1 is not found either, the form keeps its own defaults.
    if (known == nullptr) {
        Json::Value f1(Json::objectValue);
        f1[kAccountType.key] = "8";
        f1["AccountID"] = "F1";
        known = model.exchange.FindAnyAccount(f1);
    }
    if (known != nullptr) {
        form.account = GetJsonString(known->id, L"AccountID", known->name);
        form.kind = known->kind == 0 ? 0 : 1;
        // The shortest text that reads back as the same double, so LoginDescription's comparison
        // with the balance holds for an untouched form.
        form.funds = NumberText(known->balance);
    }
    return form;
}

bool LoginDescription(Model& model, const LoginForm& form, Json::Value& description, std::wstring& error)
{
    const std::wstring account = Trimmed(form.account);
    if (account.empty()) {
        error = L"请输入账号";
        return false;
    }
    if (form.kind != 0 && form.kind != 1) {
        error = L"请选择期货或证券账号";
        return false;
    }
    Json::Value id(Json::objectValue);
    // The account type the module reads.
    id[kAccountType.key] = form.kind == 1 ? "8" : "0";
    id["AccountID"] = JsonText(account);
    double funds = 0.0;
    const Account* known = model.exchange.FindAnyAccount(id);
    // What the dialog offered, the account's balance, is taken as it stands,
    // below 0 too: an account that lost more than its funds logs in again.
    if (!ReadFigure(Trimmed(form.funds), funds) ||
        !((funds >= 0.0 && funds <= 1e15) || (known != nullptr && funds == known->balance))) {
        error = L"资金应为不小于 0 的数字";
        return false;
    }
    // Written only once every check has passed, so a refused form leaves the caller's description
    // as it was.
    description = Json::Value(Json::objectValue);
    description[kAccountId.key] = id;
    description["kind"] = form.kind;
    description["funds"] = funds;
    return true;
}

bool LogIn(Model& model, const LoginForm& form, const Json::Value& params, std::wstring& error)
{
    Json::Value description;
    if (!LoginDescription(model, form, description, error) || !model.exchange.Login(description, error))
        return false;
    // Selecting comes after a successful login, with the same id the exchange has just been given.
    if (GetJsonString(params, kMainLoginParameter.wide, L"") == L"1")
        model.exchange.Select(description[kAccountId.key]);
    return true;
}

std::wstring CurrentAccountText(Model& model)
{
    const Account* a = model.exchange.Current();
    if (a == nullptr)
        return std::wstring();
    const std::wstring id = GetJsonString(a->id, L"AccountID", a->name);
    return id + (a->kind == 0 ? L" 证券" : L" 期货");
}

}  // namespace Terminal
}  // namespace Zenro
