// The live orders of one contract as a query answers them, kept built: the
// panel asks for its contract's after every press, and building a record for
// each of thousands of resting orders every time was most of a send.
#include "terminal/exchange.h"

#include <algorithm>

namespace Zenro {
namespace Terminal {

namespace {

// Enough for one contract's sides (both, buy, sell) under each hedge flag a
// panel uses; the oldest goes first.
constexpr size_t kMostKeptAnswers = 8;

uint64_t NextAnswerVersion()
{
    static uint64_t last = 0;
    return ++last;
}

}  // namespace

void Exchange::KeptAnswer::MarkGone(size_t place)
{
    gone[place] = true;
    ++goneCount;
    // The newest order's record, which a send that fills at once finishes
    // straight away, goes now: from the end of the array it costs nothing.
    while (!gone.empty() && gone.back()) {
        records->resize(records->size() - 1);
        orders.pop_back();
        gone.pop_back();
        --goneCount;
    }
}

void Exchange::KeptAnswer::Compact()
{
    if (goneCount == 0)
        return;
    // Moved rather than copied.
    Json::Value kept(Json::arrayValue);
    std::vector<size_t> keptOrders;
    for (size_t place = 0; place < orders.size(); ++place)
        if (!gone[place]) {
            kept.append(std::move((*records)[static_cast<Json::ArrayIndex>(place)]));
            keptOrders.push_back(orders[place]);
        }
    records->swap(kept);
    orders.swap(keptOrders);
    gone.assign(orders.size(), false);
    goneCount = 0;
}

Interface::SharedJson Exchange::KeptLiveOrders(Holdings& h, const RecordFilter& wanted)
{
    for (KeptAnswer& kept : h.answers)
        if (kept.filter.SameSides(wanted)) {
            kept.Compact();  // nobody holds it while any are marked
            return Interface::SharedJson(kept.records, kept.version);
        }
    DropFinished(h);
    KeptAnswer kept{wanted, std::make_shared<Json::Value>(Json::arrayValue), {}, {}, 0, NextAnswerVersion(), 0};
    for (size_t i : h.live) {
        const Order& o = m_orders[i];
        if (wanted.Accepts(o.exchange, o.code, o.direction, o.hedge)) {
            kept.records->append(OrderRecord(o));
            kept.orders.push_back(i);
        }
    }
    kept.gone.assign(kept.orders.size(), false);
    if (h.answers.size() >= kMostKeptAnswers)
        h.answers.erase(h.answers.begin());
    h.answers.push_back(std::move(kept));
    return Interface::SharedJson(h.answers.back().records, h.answers.back().version);
}

void Exchange::KeepAnswers(const Order& order, const Json::Value& record)
{
    Holdings* h = HoldingsOf(order.account, order.exchange, order.code);
    const auto number = m_byNumber.find(order.number);
    if (h == nullptr || h->answers.empty() || number == m_byNumber.end())
        return;
    const size_t index = number->second;
    for (auto kept = h->answers.begin(); kept != h->answers.end();) {
        if (!kept->filter.Accepts(order.exchange, order.code, order.direction, order.hedge)) {
            ++kept;
            continue;
        }
        // Someone holds the answer: it stays as they were given it.
        if (kept->records.use_count() > 1) {
            kept = h->answers.erase(kept);
            continue;
        }
        std::vector<size_t>& orders = kept->orders;
        const auto at = std::lower_bound(orders.begin(), orders.end(), index);
        const auto place = static_cast<size_t>(at - orders.begin());
        if (at != orders.end() && *at == index) {
            const bool last = place + 1 == orders.size();
            if (!kept->gone[place] && order.IsLive()) {
                (*kept->records)[static_cast<Json::ArrayIndex>(place)] = record;
                kept->version = NextAnswerVersion();
            } else if (!kept->gone[place]) {
                kept->MarkGone(place);
                kept->version = last && kept->versionBeforeTail != 0 ? kept->versionBeforeTail : NextAnswerVersion();
            }
            kept->versionBeforeTail = 0;
        } else if (order.IsLive()) {
            // A new order comes after every other; anything else is not what
            // the list was built from, so it goes.
            if (at != orders.end()) {
                kept = h->answers.erase(kept);
                continue;
            }
            kept->records->append(record);
            orders.push_back(index);
            kept->gone.push_back(false);
            kept->versionBeforeTail = kept->version;
            kept->version = NextAnswerVersion();
        }
        ++kept;
    }
}

}  // namespace Terminal
}  // namespace Zenro
