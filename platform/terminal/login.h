// What the terminal's login dialog asks and what it does with the answer, apart
// from the dialog itself.
#pragma once

#include <json/value.h>

#include <string>

#include "terminal/model.h"

namespace Zenro {
namespace Terminal {

struct LoginForm {
    std::wstring account = L"F1";
    int kind = 1;  // 1 futures, 0 securities
    std::wstring funds = L"1000000";
};

// What the dialog offers: the current account, else the simulated futures
// account F1, each with the funds it has now (below 0 after a loss past its
// funds), so that logging in again changes no balance.
LoginForm FormFor(Model& model);

// The account description Exchange::Login takes; false with the reason when
// the form is not filled in right. The funds are from 0 to 10^15, or the
// balance the account already has, whatever it is.
bool LoginDescription(Model& model, const LoginForm& form, Json::Value& description, std::wstring& error);

// Logs the form's account in as the host does for "ZRTIShowLogin" with these
// parameters: a main login ("MainLogin" "1") makes the account the current
// one; any other login adds it and leaves the current account alone, unless
// there is none.
bool LogIn(Model& model, const LoginForm& form, const Json::Value& params, std::wstring& error);

// "F1 期货": how the terminal names the current account, empty without one.
std::wstring CurrentAccountText(Model& model);

}  // namespace Terminal
}  // namespace Zenro
