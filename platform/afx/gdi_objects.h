// GDI objects and device contexts owned by a scope: whatever is made is
// deleted and whatever is selected is put back, however the scope ends, so no
// early return or exception leaks an object or leaves a DC changed.
#pragma once

#include <windows.h>

#include <type_traits>
#include <utility>

// One GDI object (brush, pen, font, bitmap, region), deleted when it goes.
// Move-only: a moved-from one holds nothing and deletes nothing.
template <class Handle>
class ScopedGdiObject {
    static_assert(std::is_same_v<Handle, HBRUSH> || std::is_same_v<Handle, HPEN> || std::is_same_v<Handle, HFONT> ||
                      std::is_same_v<Handle, HBITMAP> || std::is_same_v<Handle, HRGN>,
                  "a GDI object that DeleteObject deletes");

public:
    ScopedGdiObject() = default;
    explicit ScopedGdiObject(Handle handle) : m_handle(handle) {}
    ~ScopedGdiObject() { Reset(); }
    ScopedGdiObject(ScopedGdiObject&& other) noexcept : m_handle(other.Release()) {}
    ScopedGdiObject& operator=(ScopedGdiObject&& other) noexcept
    {
        Reset(other.Release());
        return *this;
    }
    ScopedGdiObject(const ScopedGdiObject&) = delete;
    ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;

    Handle Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    // Deletes the object held, if it is not handle, and holds handle.
    void Reset(Handle handle = nullptr)
    {
        if (m_handle != nullptr && m_handle != handle)
            ::DeleteObject(m_handle);
        m_handle = handle;
    }
    // Gives the object up without deleting it.
    Handle Release() { return std::exchange(m_handle, nullptr); }

private:
    Handle m_handle = nullptr;
};

using ScopedBrush = ScopedGdiObject<HBRUSH>;
using ScopedPen = ScopedGdiObject<HPEN>;
using ScopedFont = ScopedGdiObject<HFONT>;
using ScopedBitmap = ScopedGdiObject<HBITMAP>;
using ScopedRegion = ScopedGdiObject<HRGN>;

// An object selected into a DC for a scope; the object it replaced goes back
// when it goes (or at Restore). The DC must outlive it; a region is not
// selected this way (SelectObject answers no object for one).
class ScopedSelectObject {
public:
    ScopedSelectObject() = default;
    template <class Object>
    ScopedSelectObject(HDC dc, Object object) : m_dc(dc), m_replaced(::SelectObject(dc, object))
    {
        static_assert(!std::is_same_v<Object, HRGN>, "a region is a clip: SelectClipRgn, and nothing to put back");
        if (m_replaced == nullptr)
            m_dc = nullptr;
    }
    ~ScopedSelectObject() { Restore(); }
    ScopedSelectObject(ScopedSelectObject&& other) noexcept
        : m_dc(std::exchange(other.m_dc, nullptr)), m_replaced(std::exchange(other.m_replaced, nullptr))
    {
    }
    ScopedSelectObject& operator=(ScopedSelectObject&& other) noexcept
    {
        if (this != &other) {
            Restore();
            m_dc = std::exchange(other.m_dc, nullptr);
            m_replaced = std::exchange(other.m_replaced, nullptr);
        }
        return *this;
    }
    ScopedSelectObject(const ScopedSelectObject&) = delete;
    ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;

    // Whether an object is selected and will be put back.
    explicit operator bool() const { return m_dc != nullptr; }
    // Puts the replaced object back now; nothing more happens when it goes.
    void Restore()
    {
        if (m_dc != nullptr)
            ::SelectObject(m_dc, m_replaced);
        m_dc = nullptr;
        m_replaced = nullptr;
    }

private:
    HDC m_dc = nullptr;
    HGDIOBJ m_replaced = nullptr;
};

// A DC this code made (CreateCompatibleDC), deleted with DeleteDC when it goes.
class ScopedCreateDC {
public:
    ScopedCreateDC() = default;
    explicit ScopedCreateDC(HDC dc) : m_dc(dc) {}
    ~ScopedCreateDC() { Reset(); }
    ScopedCreateDC(ScopedCreateDC&& other) noexcept : m_dc(std::exchange(other.m_dc, nullptr)) {}
    ScopedCreateDC& operator=(ScopedCreateDC&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_dc = std::exchange(other.m_dc, nullptr);
        }
        return *this;
    }
    ScopedCreateDC(const ScopedCreateDC&) = delete;
    ScopedCreateDC& operator=(const ScopedCreateDC&) = delete;

    HDC Get() const { return m_dc; }
    explicit operator bool() const { return m_dc != nullptr; }
    void Reset()
    {
        if (m_dc != nullptr)
            ::DeleteDC(m_dc);
        m_dc = nullptr;
    }

private:
    HDC m_dc = nullptr;
};

// A window's DC (the screen's for a null window), released when it goes.
class ScopedGetDC {
public:
    explicit ScopedGetDC(HWND window) : m_window(window), m_dc(::GetDC(window)) {}
    ~ScopedGetDC()
    {
        if (m_dc != nullptr)
            ::ReleaseDC(m_window, m_dc);
    }
    ScopedGetDC(const ScopedGetDC&) = delete;
    ScopedGetDC& operator=(const ScopedGetDC&) = delete;

    HDC Get() const { return m_dc; }
    operator HDC() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

// A memory DC with a bitmap of its own selected, to draw off screen on. When
// it goes the DC gets its own bitmap back, then the DC and the bitmap are
// deleted, in that order. Get is null when the bitmap or the DC could not be
// made. Move-only.
class ScopedBitmapDC {
public:
    ScopedBitmapDC() = default;
    // Takes bitmap; the DC is compatible with compatibleWith (the screen when null).
    ScopedBitmapDC(HDC compatibleWith, HBITMAP bitmap)
        : m_bitmap(bitmap), m_dc(bitmap != nullptr ? ::CreateCompatibleDC(compatibleWith) : nullptr)
    {
        if (m_dc)
            m_selection = ScopedSelectObject(m_dc.Get(), bitmap);
    }
    ScopedBitmapDC(ScopedBitmapDC&&) noexcept = default;
    // What this held goes, in the order above, through the moved-to temporary.
    ScopedBitmapDC& operator=(ScopedBitmapDC&& other) noexcept
    {
        ScopedBitmapDC taken(std::move(other));
        std::swap(m_bitmap, taken.m_bitmap);
        std::swap(m_dc, taken.m_dc);
        std::swap(m_selection, taken.m_selection);
        return *this;
    }

    HDC Get() const { return m_selection ? m_dc.Get() : nullptr; }

private:
    // Declared in the order they are made; they go in the reverse.
    ScopedBitmap m_bitmap;
    ScopedCreateDC m_dc;
    ScopedSelectObject m_selection;
};
