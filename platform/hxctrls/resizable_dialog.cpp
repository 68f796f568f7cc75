/*
 * Keeps dialog items in place as the dialog resizes, by storing the pixel distance of their
 * corners from anchor points given in percent of the client size. AddAnchor measures against the
 * size at the time of the call, and WM_SIZE leads to OnSize, which applies the same distances to
 * the new size. An item must therefore already stand where it belongs when it is anchored.
 */
#include "resizable_dialog.h"

const MessageEntry<CResizableDialog2> CResizableDialog2::kMessages[] = {
    OnMessage(WM_SIZE, &CResizableDialog2::OnSizeMessage),
};
const MessageMap CResizableDialog2::kMessageMap = MakeMessageMap(CResizableDialog2::kMessages, &CDialog::kMessageMap);

void CResizableDialog2::AddAnchor(UINT id, AnchorPoint topLeft, AnchorPoint bottomRight)
{
    HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(id));
    if (item == nullptr)
        return;
    CRect client, rect;
    GetClientRect(&client);
    ::GetWindowRect(item, &rect);
    // Margins and later moves are in client coordinates, while GetWindowRect answers in screen
    // ones.
    ScreenToClient(&rect);
    Anchor anchor{id, topLeft, bottomRight, {}};
    // In a client 400 wide, an item from 300 to 390 anchored at x 100 on both corners gets margins
    // -100 and -10. At width 500, OnSize puts it from 400 to 490.
    anchor.margins.left = rect.left - client.Width() * topLeft.x / 100;
    anchor.margins.top = rect.top - client.Height() * topLeft.y / 100;
    anchor.margins.right = rect.right - client.Width() * bottomRight.x / 100;
    anchor.margins.bottom = rect.bottom - client.Height() * bottomRight.y / 100;
    m_anchors.push_back(anchor);
}

void CResizableDialog2::OnSize(UINT, int width, int height)
{
    if (m_anchors.empty())
        return;
    HDWP batch = ::BeginDeferWindowPos(static_cast<int>(m_anchors.size()));
    for (const Anchor& a : m_anchors) {
        HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(a.id));
        // DeferWindowPos returns null on failure and the batch is then gone, so the remaining
        // items are skipped and there is nothing to end.
        if (item == nullptr || batch == nullptr)
            continue;
        const int left = width * a.topLeft.x / 100 + a.margins.left;
        const int top = height * a.topLeft.y / 100 + a.margins.top;
        const int right = width * a.bottomRight.x / 100 + a.margins.right;
        const int bottom = height * a.bottomRight.y / 100 + a.margins.bottom;
        // An item moved repaints itself: the pixels where it stood may be
        // another item's by now, or the parent's own paint not yet done.
        batch = ::DeferWindowPos(batch, item, nullptr, left, top, right - left, bottom - top,
                                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }
    if (batch != nullptr)
        ::EndDeferWindowPos(batch);
}

LRESULT CResizableDialog2::OnSizeMessage(WPARAM wParam, LPARAM lParam)
{
    OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    return Default();
}

BOOL CZrDlgOperate2::PreTansMsg(MSG* msg)
{
    return CDialog::PreTranslateMessage(msg);
}
