// A JSON answer handed out read-only. Copies share one value, so a service
// can answer from a value it keeps built rather than copy it for every
// caller: the order query of a contract with thousands of live orders would
// otherwise copy every record for each press. A holder keeps its answer as it
// was; the service starts a new value when it changes one that is held.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace Zenro {
namespace Interface {

class SharedJson {
public:
    SharedJson() : SharedJson(Json::Value()) {}
    // An answer of its own (a value built for this caller).
    SharedJson(Json::Value value) : m_value(std::make_shared<const Json::Value>(std::move(value))) {}
    // An answer the service keeps; null counts as a null value. A nonzero
    // version names what it holds: two answers of one service with the same
    // nonzero version hold the same value, so a caller may keep what it
    // worked out from one for the other. 0 says nothing.
    explicit SharedJson(std::shared_ptr<const Json::Value> kept, uint64_t version = 0)
        : m_value(kept != nullptr ? std::move(kept) : std::make_shared<const Json::Value>()), m_version(version)
    {
    }
    uint64_t Version() const { return m_version; }

    const Json::Value& Value() const { return *m_value; }
    operator const Json::Value&() const { return *m_value; }
    const Json::Value& operator*() const { return *m_value; }
    const Json::Value* operator->() const { return m_value.get(); }
    // So that a loop over a call's answer keeps the answer while it runs.
    Json::Value::const_iterator begin() const { return m_value->begin(); }
    Json::Value::const_iterator end() const { return m_value->end(); }

private:
    std::shared_ptr<const Json::Value> m_value;
    uint64_t m_version = 0;
};

}  // namespace Interface
}  // namespace Zenro
