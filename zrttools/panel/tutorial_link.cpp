/*
 * Tests a link in steps: the prefix match sets schemeLength, the length test uses it to demand
 * something after the scheme, and a scan of the whole text looks for refused characters.
 */
#include "panel/tutorial_link.h"

namespace {

bool StartsWithIgnoringCase(const std::wstring& text, const wchar_t* prefix)
{
    size_t i = 0;
    for (; prefix[i] != L'\0'; ++i) {
        if (i >= text.size())
            return false;
        wchar_t c = text[i];
        // Only the text is lowered, so prefix has to be given in lower case.
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

}  // namespace

bool IsOpenableTutorialLink(const std::wstring& link)
{
    size_t schemeLength = 0;
    if (StartsWithIgnoringCase(link, L"https://"))
        schemeLength = 8;
    else if (StartsWithIgnoringCase(link, L"http://"))
        schemeLength = 7;
    else
        return false;
    if (link.size() == schemeLength)
        return false;
    for (wchar_t c : link) {
        if (c <= L' ' || c == L'"' || c == 0x7F)
            return false;
    }
    return true;
}
