#include "ui_font.h"

#include <cstring>
#include <cwchar>

#include "gdi_objects.h"
#include "permanent_children.h"

namespace {

// Families a Chinese desktop offers, the usual UI faces first; their Linux
// counterparts show through Wine by these names.
const wchar_t* const kPreferredFaces[] = {
    L"Microsoft YaHei",
    L"微软雅黑",
    L"SimSun",
    L"宋体",
    L"NSimSun",
    L"新宋体",
    L"SimHei",
    L"黑体",
    L"WenQuanYi Micro Hei",
    L"WenQuanYi Zen Hei",
    L"Noto Sans CJK SC",
    L"Noto Sans SC",
    L"Source Han Sans SC",
    L"Droid Sans Fallback",
    L"AR PL UMing CN",
    L"AR PL UKai CN",
};

int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param)
{
    // Vertical variants ("@...") draw sideways.
    if (font->lfFaceName[0] != L'@')
        reinterpret_cast<std::vector<std::wstring>*>(param)->push_back(font->lfFaceName);
    return 1;
}

std::vector<std::wstring> ChineseFaces(const wchar_t* face)
{
    std::vector<std::wstring> faces;
    LOGFONTW query = {};
    query.lfCharSet = GB2312_CHARSET;
    if (face != nullptr)
        wcsncpy(query.lfFaceName, face, LF_FACESIZE - 1);
    const ScopedGetDC screen(nullptr);
    ::EnumFontFamiliesExW(screen, &query, &CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
    return faces;
}

UiFontChoice Choose()
{
    const std::vector<std::wstring> installed = ChineseFaces(nullptr);
    for (const wchar_t* preferred : kPreferredFaces) {
        for (const std::wstring& face : installed) {
            if (_wcsicmp(face.c_str(), preferred) == 0)
                return {face, true};
        }
    }
    if (!installed.empty())
        return {installed.front(), true};
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0) &&
        metrics.lfMessageFont.lfFaceName[0] != 0)
        return {metrics.lfMessageFont.lfFaceName, false};
    return {L"MS Shell Dlg", false};
}

// The font the process draws its text with, deleted when the library goes:
// at the process's end or its last unload, after every module built on it
// and every object of theirs. A window attached to the library that is still
// there then may yet be asked to draw, so the font stays for it and goes with
// the process.
class UiFont {
public:
    UiFont() : m_font(Make()) {}
    ~UiFont()
    {
        if (AfxHasPermanentWindows())
            m_font.Release();
    }
    UiFont(const UiFont&) = delete;
    UiFont& operator=(const UiFont&) = delete;
    HFONT Get() const { return m_font.Get(); }

private:
    static HFONT Make()
    {
        const int dpi = ::GetDeviceCaps(ScopedGetDC(nullptr), LOGPIXELSY);
        LOGFONTW lf = {};
        lf.lfHeight = -MulDiv(9, dpi, 72);
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = AfxGetUiFontChoice().chinese ? GB2312_CHARSET : DEFAULT_CHARSET;
        lf.lfQuality = DEFAULT_QUALITY;
        wcsncpy(lf.lfFaceName, AfxGetUiFontChoice().face.c_str(), LF_FACESIZE - 1);
        return ::CreateFontIndirectW(&lf);
    }
    ScopedFont m_font;
};

// Reads a template's variable fields: a menu or class (none, an ordinal, or a
// text) and a text.
const WORD* SkipNameOrOrdinal(const WORD* p)
{
    if (*p == 0)
        return p + 1;
    if (*p == 0xFFFF)
        return p + 2;
    while (*p != 0) ++p;
    return p + 1;
}

const WORD* SkipText(const WORD* p)
{
    while (*p != 0) ++p;
    return p + 1;
}

}  // namespace

const UiFontChoice& AfxGetUiFontChoice()
{
    static const UiFontChoice choice = Choose();
    return choice;
}

bool AfxFaceHasChinese(const std::wstring& face)
{
    if (face.empty() || face.size() >= LF_FACESIZE)
        return false;
    for (const std::wstring& found : ChineseFaces(face.c_str())) {
        if (_wcsicmp(found.c_str(), face.c_str()) == 0)
            return true;
    }
    return false;
}

HFONT AfxGetUiFont()
{
    static const UiFont font;
    return font.Get();
}

std::vector<DWORD> AfxTemplateWithUiFont(const void* dialogTemplate, size_t size)
{
    if (dialogTemplate == nullptr || size < sizeof(DLGTEMPLATE))
        return {};
    const auto* begin = static_cast<const WORD*>(dialogTemplate);
    const bool extended = begin[0] == 1 && begin[1] == 0xFFFF;
    const DWORD style = extended ? *reinterpret_cast<const DWORD*>(begin + 6) : *reinterpret_cast<const DWORD*>(begin);
    // The fixed part: DLGTEMPLATEEX is 26 bytes, DLGTEMPLATE 18.
    const WORD* p = begin + (extended ? 13 : 9);
    p = SkipNameOrOrdinal(p);  // menu
    p = SkipNameOrOrdinal(p);  // class
    p = SkipText(p);           // title
    std::vector<DWORD> copy((size + 3) / 4);
    std::memcpy(copy.data(), dialogTemplate, size);
    if ((style & DS_SETFONT) == 0)
        return copy;
    // Point size, then weight, italic and character set in the extended form.
    const WORD* faceStart = p + (extended ? 3 : 1);
    const WORD* faceEnd = SkipText(faceStart);
    const auto offset = [begin](const WORD* at) { return static_cast<size_t>(at - begin) * sizeof(WORD); };
    if (offset(faceEnd) > size)
        return {};
    const std::wstring face(reinterpret_cast<const wchar_t*>(faceStart), faceEnd - faceStart - 1);
    const UiFontChoice& choice = AfxGetUiFontChoice();
    if (!choice.chinese || AfxFaceHasChinese(face) || _wcsicmp(face.c_str(), choice.face.c_str()) == 0)
        return copy;
    // The items start on the next DWORD boundary after the face, in the copy as
    // in the original, so each item keeps its alignment.
    const size_t itemsAt = (offset(faceEnd) + 3) & ~size_t(3);
    std::vector<BYTE> bytes(reinterpret_cast<const BYTE*>(dialogTemplate),
                            reinterpret_cast<const BYTE*>(dialogTemplate) + offset(faceStart));
    if (extended)
        bytes[offset(faceStart) - 1] = GB2312_CHARSET;  // the character set byte
    const auto* faceBytes = reinterpret_cast<const BYTE*>(choice.face.c_str());
    bytes.insert(bytes.end(), faceBytes, faceBytes + (choice.face.size() + 1) * sizeof(wchar_t));
    bytes.resize((bytes.size() + 3) & ~size_t(3), 0);
    if (itemsAt < size)
        bytes.insert(bytes.end(), reinterpret_cast<const BYTE*>(dialogTemplate) + itemsAt,
                     reinterpret_cast<const BYTE*>(dialogTemplate) + size);
    std::vector<DWORD> rewritten((bytes.size() + 3) / 4, 0);
    std::memcpy(rewritten.data(), bytes.data(), bytes.size());
    return rewritten;
}

namespace {

std::vector<DWORD> LoadTemplate(HINSTANCE instance, const wchar_t* templateName)
{
    HRSRC found = ::FindResourceW(instance, templateName, reinterpret_cast<LPCWSTR>(RT_DIALOG));
    HGLOBAL loaded = found != nullptr ? ::LoadResource(instance, found) : nullptr;
    const void* data = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    return data != nullptr ? AfxTemplateWithUiFont(data, ::SizeofResource(instance, found)) : std::vector<DWORD>();
}

}  // namespace

HWND AfxCreateDialogWithUiFont(HINSTANCE instance, const wchar_t* templateName, HWND parent, DLGPROC proc, LPARAM param)
{
    const std::vector<DWORD> t = LoadTemplate(instance, templateName);
    if (t.empty())
        return ::CreateDialogParamW(instance, templateName, parent, proc, param);
    return ::CreateDialogIndirectParamW(instance, reinterpret_cast<const DLGTEMPLATE*>(t.data()), parent, proc, param);
}

INT_PTR AfxDialogBoxWithUiFont(HINSTANCE instance, const wchar_t* templateName, HWND parent, DLGPROC proc, LPARAM param)
{
    const std::vector<DWORD> t = LoadTemplate(instance, templateName);
    if (t.empty())
        return ::DialogBoxParamW(instance, templateName, parent, proc, param);
    return ::DialogBoxIndirectParamW(instance, reinterpret_cast<const DLGTEMPLATE*>(t.data()), parent, proc, param);
}
