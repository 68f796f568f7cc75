#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "afx/afx.h"
#include "support/glyph_pixels.h"

using ZrtTest::DrawnFace;
using ZrtTest::MissingGlyphs;

namespace {

std::wstring FaceOf(HWND window)
{
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
    LOGFONTW lf = {};
    if (font == nullptr || ::GetObjectW(font, sizeof(lf), &lf) == 0)
        return std::wstring();
    return lf.lfFaceName;
}

std::wstring TextOf(HWND window)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

INT_PTR CALLBACK PlainProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

TEST(UiFont, TheChosenFaceHasChinese)
{
    // The test machine has a Chinese font installed; the choice must find it.
    const UiFontChoice& choice = AfxGetUiFontChoice();
    ASSERT_TRUE(choice.chinese) << "chose " << std::string(choice.face.begin(), choice.face.end());
    EXPECT_TRUE(AfxFaceHasChinese(choice.face));
    EXPECT_FALSE(AfxFaceHasChinese(L"No Such Face"));
    LOGFONTW lf = {};
    ASSERT_NE(::GetObjectW(AfxGetUiFont(), sizeof(lf), &lf), 0);
    EXPECT_EQ(std::wstring(lf.lfFaceName), choice.face);
}

std::string Utf8(const std::wstring& text)
{
    std::string out(::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
    out.pop_back();
    return out;
}

// The face as a DIALOG template or a message box names it: no character set.
ScopedFont FaceAtDefaultCharset(const std::wstring& face)
{
    LOGFONTW lf = {};
    lf.lfHeight = -12;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return ScopedFont(::CreateFontIndirectW(&lf));
}

int CALLBACK CollectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param)
{
    auto& faces = *reinterpret_cast<std::vector<std::wstring>*>(param);
    if (font->lfFaceName[0] != L'@' && std::find(faces.begin(), faces.end(), font->lfFaceName) == faces.end())
        faces.push_back(font->lfFaceName);
    return 1;
}

constexpr wchar_t kChinese[] = L"确定取消价格手数买卖";

// An installed face that draws Latin letters and no Chinese, itself and not
// through a stand-in; DejaVu Sans when it is one.
std::wstring LatinOnlyFace()
{
    std::vector<std::wstring> faces = {L"DejaVu Sans"};
    LOGFONTW query = {};
    query.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExW(ScopedGetDC(nullptr), &query, &CollectFamily, reinterpret_cast<LPARAM>(&faces), 0);
    for (const std::wstring& face : faces) {
        const ScopedFont font = FaceAtDefaultCharset(face);
        if (DrawnFace(font.Get()) == face && MissingGlyphs(font.Get(), L"Ag").empty() &&
            MissingGlyphs(font.Get(), kChinese) == kChinese)
            return face;
    }
    return std::wstring();
}

TEST(UiFont, AFaceWithoutChineseGlyphsIsNotTakenForOne)
{
    const std::wstring latin = LatinOnlyFace();
    ASSERT_FALSE(latin.empty()) << "no installed face draws Latin letters without Chinese, so nothing here shows "
                                   "that such a face is told from one with Chinese glyphs";
    EXPECT_FALSE(AfxFaceHasChinese(latin)) << Utf8(latin);
}

// Read as pixels: the chosen face draws the Chinese texts as glyphs, not as
// boxes, both as the process's font (with the Chinese character set) and as
// a template or a message box names it (without); a face without Chinese
// glyphs shows that boxes are seen.
TEST(UiFont, TheChosenFaceDrawsChineseGlyphs)
{
    const std::wstring chosen = AfxGetUiFontChoice().face;
    const std::wstring latin = LatinOnlyFace();
    ASSERT_FALSE(latin.empty()) << "no installed face draws Latin letters without Chinese";
    const ScopedFont named = FaceAtDefaultCharset(chosen), latinFont = FaceAtDefaultCharset(latin);
    const struct {
        const char* font;
        HFONT handle;
        std::wstring face;
        std::wstring missing;
    } kCases[] = {
        {"the process's font", AfxGetUiFont(), chosen, L""},
        {"the chosen face without a character set", named.Get(), chosen, L""},
        {"a face without Chinese glyphs", latinFont.Get(), latin, kChinese},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(Utf8(DrawnFace(c.handle)), Utf8(c.face)) << c.font << " is drawn with a stand-in";
        EXPECT_EQ(Utf8(MissingGlyphs(c.handle, kChinese)), Utf8(c.missing)) << c.font << ": " << Utf8(c.face);
    }
}

TEST(UiFont, DialogTemplatesDrawWithTheChosenFace)
{
    const struct {
        int id;
        const char* form;
    } kCases[] = {{100, "DIALOGEX naming a face without Chinese"}, {101, "DIALOG naming a missing face"}};
    for (const auto& c : kCases) {
        HWND dialog =
            AfxCreateDialogWithUiFont(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(c.id), nullptr, &PlainProc, 0);
        ASSERT_NE(dialog, nullptr) << c.form;
        EXPECT_EQ(FaceOf(dialog), AfxGetUiFontChoice().face) << c.form;
        // The items come through the rewrite whole, with the dialog's font.
        HWND edit = ::GetDlgItem(dialog, 1001), button = ::GetDlgItem(dialog, 1002);
        ASSERT_NE(edit, nullptr) << c.form;
        ASSERT_NE(button, nullptr) << c.form;
        EXPECT_EQ(TextOf(button), L"确定") << c.form;
        EXPECT_EQ(FaceOf(button), AfxGetUiFontChoice().face) << c.form;
        RECT r = {};
        ::GetWindowRect(button, &r);
        EXPECT_GT(r.right - r.left, 0) << c.form;
        ::DestroyWindow(dialog);
    }
}

// Reads the message box that is up and presses one of its buttons (or sends
// it a command), from a timer that runs inside the box's own loop.
struct BoxVisit {
    int command = 0;
    std::wstring face, text;
    std::vector<std::wstring> buttons;
    bool seen = false;
};
BoxVisit* g_visit = nullptr;

BOOL CALLBACK ReadChild(HWND child, LPARAM)
{
    wchar_t cls[32] = {};
    ::GetClassNameW(child, cls, 32);
    if (_wcsicmp(cls, L"Button") == 0)
        g_visit->buttons.push_back(TextOf(child));
    else if (_wcsicmp(cls, L"Static") == 0 && !TextOf(child).empty())
        g_visit->text = TextOf(child);
    return TRUE;
}

BOOL CALLBACK FindBox(HWND window, LPARAM)
{
    if (TextOf(window) != L"提示" || !::IsWindowVisible(window))
        return TRUE;
    g_visit->seen = true;
    g_visit->face = FaceOf(window);
    ::EnumChildWindows(window, &ReadChild, 0);
    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(g_visit->command, BN_CLICKED), 0);
    return FALSE;
}

void CALLBACK VisitBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (g_visit != nullptr && !g_visit->seen)
        ::EnumThreadWindows(::GetCurrentThreadId(), &FindBox, 0);
    if (g_visit == nullptr || g_visit->seen)
        ::KillTimer(nullptr, timer);
}

TEST(UiFont, MessageBoxesDrawWithTheChosenFaceAndAnswerTheirButton)
{
    const struct {
        UINT style;
        int command;  // what the visitor presses
        int answer;
        std::vector<std::wstring> buttons;
    } kCases[] = {
        {MB_YESNO | MB_ICONQUESTION, IDNO, IDNO, {L"是(&Y)", L"否(&N)"}},
        {MB_OK | MB_ICONINFORMATION, IDCANCEL, IDOK, {L"确定"}},  // Escape closes a box of one button
        {MB_OKCANCEL, IDCANCEL, IDCANCEL, {L"确定", L"取消"}},
    };
    for (const auto& c : kCases) {
        BoxVisit visit;
        visit.command = c.command;
        g_visit = &visit;
        ::SetTimer(nullptr, 0, 50, &VisitBox);
        const int answer = AfxUiMessageBox(nullptr, L"可用资金不足", L"提示", c.style);
        g_visit = nullptr;
        EXPECT_TRUE(visit.seen) << c.style;
        EXPECT_EQ(answer, c.answer) << c.style;
        EXPECT_EQ(visit.buttons, c.buttons) << c.style;
        EXPECT_EQ(visit.text, L"可用资金不足") << c.style;
        EXPECT_EQ(visit.face, AfxGetUiFontChoice().face) << c.style;
    }
}

}  // namespace
