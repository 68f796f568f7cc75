// Items of the login dialog ("登录").
#pragma once

#define IDD_LOGIN 3200

#define IDC_LOGIN_ACCOUNT 101
#define IDC_LOGIN_KIND 102
#define IDC_LOGIN_FUNDS 103
