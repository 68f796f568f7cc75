// The texts of the terminal window's market, order and position lists, cell
// by cell: what a row shows, decided without a window (the window's lists
// ask for a cell when they draw it).
#pragma once

#include <string>

#include "terminal/contracts.h"
#include "terminal/trade_entities.h"

namespace Zenro {
namespace Terminal {

// 合约, 名称, 最新, 买价, 卖价, 昨结.
std::wstring MarketCell(const Contract& contract, int column);
// 委托号, 合约, 买卖, 开平, 价格, 数量, 成交, 状态, 延迟, 说明. The contract
// gives the price its decimals; without one the price is written as short
// as it reads back.
std::wstring OrderCell(const Order& order, int column, const Contract* contract);
// 合约, 方向, 投保, 数量, 可用, 均价.
std::wstring PositionCell(const Position& position, int column, const Contract* contract);

// The columns of figures, which the lists set flush right so that the digits
// of a column stand under one another.
inline constexpr int kMarketFigureColumns[] = {2, 3, 4, 5};
inline constexpr int kOrderFigureColumns[] = {4, 5, 6, 8};
inline constexpr int kPositionFigureColumns[] = {3, 4, 5};

// A price with the contract's decimals, or more when those would not show
// the very price (a price off the tick that an order was refused with).
std::wstring PriceText(const Contract* contract, double price);

}  // namespace Terminal
}  // namespace Zenro
