#include <ZenroUtility/Exception.h>

#include <mutex>
#include <sstream>

#include "util/format.h"

namespace Zenro {
namespace Utility {
namespace {

// Created while the module loads and kept until it unloads; recursive so that
// composing one text may compose another on the same thread.
std::recursive_mutex g_textLock;

}  // namespace

std::wstring Exception::Name() const
{
    return L"Zenro::Exception";
}

void Exception::Print(std::wostream& out) const
{
    if (m_file != nullptr && m_line > 0)
        out << m_file << L":" << m_line << L": ";
    out << Name();
}

Exception* Exception::Clone() const
{
    return new Exception(*this);
}

void Exception::Raise() const
{
    throw Exception(*this);
}

const char* Exception::what() const noexcept
{
    try {
        std::lock_guard<std::recursive_mutex> guard(g_textLock);
        if (m_text.empty()) {
            std::wostringstream out;
            Print(out);
            m_text = out.str();
            m_narrowText = WideToAnsi(m_text);
        }
        return m_narrowText.c_str();
    } catch (...) {
        return "Zenro::Exception";
    }
}

std::wstring NullHandleException::Name() const
{
    return L"Zenro::NullHandleException";
}

Exception* NullHandleException::Clone() const
{
    return new NullHandleException(*this);
}

void NullHandleException::Raise() const
{
    throw NullHandleException(*this);
}

}  // namespace Utility
}  // namespace Zenro
