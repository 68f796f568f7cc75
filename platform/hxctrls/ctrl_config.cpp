#include "ctrl_config.h"

// A hollow brush: labels draw over the panel's own painted background.
HBRUSH CZRTCtrlConfig::m_shbBackGround = static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
