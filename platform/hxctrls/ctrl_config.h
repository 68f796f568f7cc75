// Settings the library's controls share.
#pragma once

#include <windows.h>

#include "hxctrls_export.h"

class HXCTRLS_API CZRTCtrlConfig {
public:
    // The background brush labels on a panel are drawn with.
    static HBRUSH m_shbBackGround;
};
