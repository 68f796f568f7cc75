// The dialog bases of the library's panels: anchored layout, the operate
// base's pre-translation, and the follow-the-contract dialog.
#pragma once

#include <vector>

#include "afx/afx.h"
#include "hxctrls_export.h"

// An anchor as a fraction of the parent's size: (0, 0) top left, (100, 0) top right.
struct AnchorPoint {
    int x, y;
};
inline constexpr AnchorPoint TOP_LEFT{0, 0};
inline constexpr AnchorPoint TOP_CENTER{50, 0};
inline constexpr AnchorPoint TOP_RIGHT{100, 0};
inline constexpr AnchorPoint BOTTOM_LEFT{0, 100};
inline constexpr AnchorPoint BOTTOM_RIGHT{100, 100};

class HXCTRLS_API CResizableDialog2 : public CDialog {
public:
    using CDialog::CDialog;
    // Keeps item's corners at the same distance from the anchors as the
    // parent resizes. An id the dialog lacks is ignored.
    void AddAnchor(UINT id, AnchorPoint topLeft, AnchorPoint bottomRight);
    void OnSize(UINT type, int width, int height);

    const MessageMap* GetMessageMap() const override { return &kMessageMap; }
    static const MessageMap kMessageMap;

private:
    struct Anchor {
        UINT id;
        AnchorPoint topLeft, bottomRight;
        RECT margins;  // item corners relative to the anchors, at registration
    };
    LRESULT OnSizeMessage(WPARAM, LPARAM);
    static const MessageEntry<CResizableDialog2> kMessages[];
    std::vector<Anchor> m_anchors;
};

class HXCTRLS_API CZrDlg2 : public CResizableDialog2 {
public:
    using CResizableDialog2::CResizableDialog2;
};

class HXCTRLS_API CZrDlgOperate2 : public CZrDlg2 {
public:
    using CZrDlg2::CZrDlg2;
    // The panel's pre-translation of every message offered to it; the default
    // takes the dialog keys (Tab moves between items).
    virtual BOOL PreTansMsg(MSG* msg);
    BOOL PreTranslateMessage(MSG* msg) override { return PreTansMsg(msg); }
};

class HXCTRLS_API CConformFollowDlg : public CZrDlgOperate2 {
public:
    using CZrDlgOperate2::CZrDlgOperate2;
};
