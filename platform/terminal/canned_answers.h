// A test hook: answers that replace what a service call would compute, so a
// test can make the host answer what no model state produces (a value of the
// wrong JSON type, say). Empty in the terminal people run.
#pragma once

#include <json/value.h>

#include <map>
#include <string>

namespace Zenro {
namespace Terminal {

class CannedAnswers {
public:
    // call names the service and the operation, "ZRTEngine.QueryOrders"; a
    // call answered per record carries the record's name after a colon,
    // "ZRTConfig.GetJsonSetting:公共参数键盘下单设置" (UTF-8).
    void Set(const std::string& call, const Json::Value& answer) { m_answers[call] = answer; }
    void Remove(const std::string& call) { m_answers.erase(call); }
    void Clear() { m_answers.clear(); }
    // Null when the call computes its answer as usual.
    const Json::Value* Find(const std::string& call) const
    {
        auto it = m_answers.find(call);
        return it == m_answers.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Json::Value> m_answers;
};

}  // namespace Terminal
}  // namespace Zenro
