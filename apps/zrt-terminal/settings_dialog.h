// The terminal's parameter dialog ("参数设置"), which the host shows for the
// instruction "OpenParaConfig": the hot keys of keyboard order mode with
// warnings about conflicts, and the order-entry settings with the exchange's
// limits on one order.
#pragma once

#include <windows.h>

#include <json/value.h>

#include "terminal/model.h"

// Modal over owner, at the page params names. OK writes each record that
// changed as the host's dialog writes it (Model::WriteConfigFromHost), so an
// open panel takes the new keys at once. Answers whether OK closed it.
bool ShowSettingsDialog(HWND owner, Zenro::Terminal::Model& model, const Json::Value& params);
