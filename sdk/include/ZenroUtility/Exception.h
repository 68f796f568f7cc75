// The exception family raised across the host boundary.
#pragma once

#include <exception>
#include <ostream>
#include <string>

namespace Zenro {
namespace Utility {

class Exception : public std::exception {
public:
    Exception() = default;
    Exception(const wchar_t* file, int line) : m_file(file), m_line(line) {}
    ~Exception() override = default;

    virtual std::wstring Name() const;
    // Writes "file:line: " when a location is known, then Name().
    virtual void Print(std::wostream& out) const;
    virtual Exception* Clone() const;
    [[noreturn]] virtual void Raise() const;

    // Composed once, under the process-wide exception lock.
    const char* what() const noexcept override;

    const wchar_t* File() const { return m_file; }
    int Line() const { return m_line; }
    const std::wstring& Message() const { return m_message; }

private:
    const wchar_t* m_file = nullptr;
    int m_line = 0;
    std::wstring m_message;
    mutable std::wstring m_text;
    mutable std::string m_narrowText;
};

class NullHandleException : public Exception {
public:
    using Exception::Exception;
    std::wstring Name() const override;
    Exception* Clone() const override;
    [[noreturn]] void Raise() const override;
};

}  // namespace Utility
}  // namespace Zenro
