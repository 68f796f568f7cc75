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
        if (it == m_answers.end())
            return nullptr;
        ++m_uses[call];
        return &it->second;
    }
    // How often the canned answer was given, so a test can tell the call was made.
    int Uses(const std::string& call) const
    {
        auto it = m_uses.find(call);
        return it == m_uses.end() ? 0 : it->second;
    }

private:
    std::map<std::string, Json::Value> m_answers;
    mutable std::map<std::string, int> m_uses;
};

}  // namespace Terminal
}  // namespace Zenro
