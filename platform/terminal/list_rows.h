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
// 委托号, 合约, 买卖, 开平, 价格, 数量, 成交, 状态, 延迟, 说明.
std::wstring OrderCell(const Order& order, int column);
// 合约, 方向, 投保, 数量, 可用, 均价.
std::wstring PositionCell(const Position& position, int column);

}  // namespace Terminal
}  // namespace Zenro
