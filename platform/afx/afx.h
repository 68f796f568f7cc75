// The MFC-style classes the module and the control library are written on.
#pragma once

#include "controls.h"
#include "dc.h"
#include "dialog.h"
#include "gdi_objects.h"
#include "geometry.h"
#include "menu.h"
#include "message_map.h"
#include "modal_responder.h"
#include "module_state.h"
#include "self_painting.h"
#include "ui_font.h"
#include "ui_menu.h"
#include "ui_message_box.h"
#include "win_app.h"
#include "wnd.h"
