/*
 * Checks who restores a selection and who deletes an object when the scoped GDI owners are moved,
 * replaced, reset or left early. The tests keep the raw handles and ask GDI itself about them,
 * both while an owner should hold them and after it should have let go. Memory DCs serve as the
 * drawing target, so no window is needed.
 */
#include <gtest/gtest.h>

#include <utility>

#include "afx/dc.h"
#include "afx/gdi_objects.h"

namespace {

bool Exists(HGDIOBJ object)
{
    // GetObjectType returns 0 for a handle that is no longer valid, so it can be asked about a
    // deleted object.
    return ::GetObjectType(object) != 0;
}

HBITMAP MakeBitmap()
{
    return ::CreateBitmap(8, 8, 1, 32, nullptr);
}

// Draws a line with pen, unless it stops before.
void LineWith(HDC dc, HPEN pen, bool stopEarly)
{
    // Needs a name: an unnamed temporary would put the old pen back at the end of this line,
    // before the drawing.
    const ScopedSelectObject selected(dc, pen);
    if (stopEarly)
        return;
    ::MoveToEx(dc, 0, 0, nullptr);
    ::LineTo(dc, 4, 4);
}

TEST(ScopedGdi, ASelectionIsPutBackHoweverTheScopeEnds)
{
    const ScopedBitmapDC memory(nullptr, MakeBitmap());
    ASSERT_NE(memory.Get(), nullptr);
    const HGDIOBJ ownPen = ::GetCurrentObject(memory.Get(), OBJ_PEN);
    const ScopedPen pen(::CreatePen(PS_SOLID, 1, RGB(200, 0, 0)));
    // Runs the early return first and the full drawing second; the DC's own pen must be back after
    // both.
    for (bool stopEarly : {true, false}) {
        LineWith(memory.Get(), pen.Get(), stopEarly);
        EXPECT_EQ(::GetCurrentObject(memory.Get(), OBJ_PEN), ownPen) << "stopped early " << stopEarly;
    }
    {
        // Moved, it is put back once, by the one that holds it then.
        ScopedSelectObject first(memory.Get(), pen.Get());
        ScopedSelectObject second(std::move(first));
        // The moved-from object holds nothing, so this must leave the pen selected by second in
        // place.
        first.Restore();
        EXPECT_EQ(::GetCurrentObject(memory.Get(), OBJ_PEN), pen.Get());
    }
    EXPECT_EQ(::GetCurrentObject(memory.Get(), OBJ_PEN), ownPen);
}

TEST(ScopedGdi, AnObjectIsDeletedOnceByItsLastOwner)
{
    const HBRUSH brush = ::CreateSolidBrush(RGB(1, 2, 3));
    {
        ScopedBrush owner;
        {
            ScopedBrush first(brush);
            ScopedBrush second(std::move(first));
            owner = std::move(second);
        }
        EXPECT_TRUE(Exists(brush)) << "a moved-from owner deleted it";
        owner.Reset(brush);
        EXPECT_TRUE(Exists(brush)) << "held again, it was deleted";
        // Made while brush is still alive, so it cannot be given the same handle value and blur
        // the check after the replacement.
        const HBRUSH other = ::CreateSolidBrush(RGB(4, 5, 6));
        owner = ScopedBrush(other);
        EXPECT_FALSE(Exists(brush)) << "replaced, it stayed";
        EXPECT_TRUE(Exists(other));
    }
    CSolidBrush solid;
    const HBRUSH made = solid.Get(RGB(7, 8, 9));
    // The brush is made once and kept; a later colour is ignored until Reset.
    EXPECT_EQ(solid.Get(RGB(0, 0, 0)), made);
    solid.Reset();
    EXPECT_FALSE(Exists(made));
}

TEST(ScopedGdi, ABitmapDCGivesItsBitmapBackAndDeletesBoth)
{
    const HBITMAP bitmap = MakeBitmap(), next = MakeBitmap();
    HDC dc = nullptr;
    {
        ScopedBitmapDC drawing(nullptr, bitmap);
        dc = drawing.Get();
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_BITMAP), bitmap);
        // Replaced by another, the first pair goes at once.
        drawing = ScopedBitmapDC(nullptr, next);
        // The new pair was built before the assignment released the old one, so the old DC's
        // handle cannot already stand for the new DC.
        EXPECT_FALSE(Exists(dc));
        EXPECT_FALSE(Exists(bitmap));
        dc = drawing.Get();
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_BITMAP), next);
    }
    EXPECT_FALSE(Exists(dc));
    EXPECT_FALSE(Exists(next));
    // No bitmap, no DC.
    EXPECT_EQ(ScopedBitmapDC(nullptr, nullptr).Get(), nullptr);
}

}  // namespace
