// A JSON answer handed out read-only. Copies share one value, so a service
// can answer from a value it keeps built rather than copy it for every
// caller: the order query of a contract with thousands of live orders would
// otherwise copy every record for each press. A holder keeps its answer as it
// was; the service starts a new value when it changes one that is held.
#pragma once

#include <json/value.h>

#include <memory>
#include <utility>

namespace Zenro {
namespace Interface {

class SharedJson {
public:
    SharedJson() : SharedJson(Json::Value()) {}
    // An answer of its own (a value built for this caller).
    SharedJson(Json::Value value) : m_value(std::make_shared<const Json::Value>(std::move(value))) {}
    // An answer the service keeps; null counts as a null value.
    explicit SharedJson(std::shared_ptr<const Json::Value> kept)
        : m_value(kept != nullptr ? std::move(kept) : std::make_shared<const Json::Value>())
    {
    }

    const Json::Value& Value() const { return *m_value; }
    operator const Json::Value&() const { return *m_value; }
    const Json::Value& operator*() const { return *m_value; }
    const Json::Value* operator->() const { return m_value.get(); }
    // So that a loop over a call's answer keeps the answer while it runs.
    Json::Value::const_iterator begin() const { return m_value->begin(); }
    Json::Value::const_iterator end() const { return m_value->end(); }

private:
    std::shared_ptr<const Json::Value> m_value;
};

}  // namespace Interface
}  // namespace Zenro
