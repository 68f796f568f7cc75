// Every host interface the module calls.
#pragma once

#include "host/activity.h"
#include "host/component_interfaces.h"
#include "host/config.h"
#include "host/content_window_interfaces.h"
#include "host/contract.h"
#include "host/instruct.h"
#include "host/logging.h"
#include "host/market_data.h"
#include "host/messaging.h"
#include "host/service_names.h"
#include "host/theme.h"
#include "host/tools.h"
#include "host/trade_engine.h"
#include "host/types.h"
#include "host/ui_frame.h"
