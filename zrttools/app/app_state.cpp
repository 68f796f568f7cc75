/*
 * Builds the shared state on first use; constructor and destructor are defined here because the
 * unique_ptr member needs CMngShortcut complete.
 */
#include "app/app_state.h"

#include "shortcut/cmng_shortcut.h"

AppState::AppState() = default;
AppState::~AppState() = default;

AppState& GetAppState()
{
    static AppState state;
    return state;
}
