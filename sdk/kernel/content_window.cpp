/*
 * Gives the content window the defaults that need more than one line: data units looked up by
 * name, the activity state, and the stock. Data units are fetched from the current host on each
 * call, while the stock is a copy held here under a lock.
 */
#include "kernel/content_window.h"

#include "kernel/current_host.h"
#include "util/format.h"

using Zenro::Utility::NewUuidString;

namespace Zenro {
namespace Kernel {

ContentWindow::ContentWindow() : m_id(NewUuidString())
{
}

Utility::Handle<Utility::JsonDataUnit> ContentWindow::DataUnitNamed(const std::wstring& name)
{
    Interface::ComponentHostI* host = CurrentHost();
    // Without a host or a name there is nothing to ask, and the caller gets an empty handle.
    if (host == nullptr || name.empty())
        return Utility::Handle<Utility::JsonDataUnit>();
    return Utility::Handle<Utility::JsonDataUnit>(host->GetService(name));
}

Utility::Handle<Utility::JsonDataUnit> ContentWindow::GetDataUnit(int)
{
    return DataUnitNamed(m_dataUnitName);
}

Utility::Handle<Utility::JsonDataUnit> ContentWindow::GetDataUnit2(int)
{
    return DataUnitNamed(m_dataUnitName2);
}

std::shared_ptr<std::wstring> ContentWindow::Invoke(const std::wstring& name, const OptionMap& options)
{
    if (name == L"UpdateState") {
        auto state = options.find(L"State");
        // Only the exact text "Active" makes the window active; "active", or options with no State
        // at all, make it inactive.
        m_inactive = state == options.end() || state->second != L"Active";
    }
    // Every name, known or not, is answered with an empty string, never a null pointer.
    return std::make_shared<std::wstring>();
}

int ContentWindow::GetWindowOptions(Json::Value& out)
{
    out = Json::Value();
    return 1;
}

void ContentWindow::GetStock(STKPTR& stock, std::wstring& text, Json::Value& data)
{
    std::lock_guard<std::mutex> guard(m_stockLock);
    stock = m_stock;
    text = m_stockText;
    data = m_stockData;
}

void ContentWindow::SetStock(const STKPTR& stock, const std::wstring& text, const Json::Value& data)
{
    // One lock over all three assignments keeps GetStock from pairing a new stock with the old
    // text or data.
    std::lock_guard<std::mutex> guard(m_stockLock);
    m_stock = stock;
    m_stockText = text;
    m_stockData = data;
}

}  // namespace Kernel
}  // namespace Zenro
