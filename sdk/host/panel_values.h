// Values the control library and the panels agree on, with no dependencies.
#pragma once

// No price: the largest finite double, as the control library's GetPrice
// answers it and the price input holds it for "no buy or sell price".
inline constexpr double kNoPrice = 1.7976931348623157e308;

// The message-box styles of every question and message: information icon
// (MB_ICONINFORMATION), and yes/no with a question icon, topmost
// (MB_YESNO | MB_ICONQUESTION | MB_TOPMOST).
inline constexpr unsigned kInfoBoxStyle = 0x40;
inline constexpr unsigned kQuestionBoxStyle = 0x40024;
