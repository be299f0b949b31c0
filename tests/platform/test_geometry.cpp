/*
 * Checks rectangle arithmetic, colour packing, MulDiv and the collection classes at their edges,
 * such as touching rectangles, halves in a division and positions past the end of an array.
 */
#include <gtest/gtest.h>

#include "platform/collections.h"
#include "platform/geometry.h"
#include "platform/wintypes.h"

TEST(Geometry, RectEdgesFollowTheFramework)
{
    CRect r(10, 20, 30, 40);
    // Left and top edges belong to the rectangle, right and bottom do not, so (29, 39) is its last
    // point.
    EXPECT_TRUE(r.PtInRect({10, 20}));
    EXPECT_FALSE(r.PtInRect({30, 25}));
    EXPECT_FALSE(r.PtInRect({15, 40}));
    EXPECT_TRUE(r.PtInRect({29, 39}));

    CRect n(30, 40, 10, 20);
    EXPECT_TRUE(n.IsRectEmpty());
    n.NormalizeRect();
    EXPECT_EQ(n, r);

    CRect i;
    EXPECT_TRUE(i.IntersectRect(r, CRect(25, 35, 50, 50)));
    EXPECT_EQ(i, CRect(25, 35, 30, 40));
    EXPECT_FALSE(i.IntersectRect(r, CRect(30, 20, 40, 40)));  // touching edges only
    // A failed intersection also clears the result left by the call before.
    EXPECT_TRUE(i.IsRectNull());

    CRect u;
    EXPECT_TRUE(u.UnionRect(r, CRect(0, 0, 5, 5)));
    EXPECT_EQ(u, CRect(0, 0, 30, 40));
    EXPECT_TRUE(u.UnionRect(CRect(), r));  // an empty operand is ignored
    EXPECT_EQ(u, r);
}

TEST(Geometry, ColourHelpersAndMulDiv)
{
    COLORREF c = RGB(0x12, 0x34, 0x56);
    EXPECT_EQ(c, 0x563412u);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);

    // Rounds to the nearest number, halves away from zero: 10*96/72 = 13.33 gives 13, 3/2 gives 2
    // and -3/2 gives -2. A zero divisor or a result too large for int gives -1.
    struct Case { int a, b, c, want; } cases[] = {
        {10, 96, 72, 13}, {3, 1, 2, 2}, {-3, 1, 2, -2}, {5, 1, 4, 1}, {7, 1, 4, 2},
        {12, 96, 72, 16}, {1, 1, 0, -1}, {0x7FFFFFFF, 2, 1, -1},
    };
    for (auto k : cases)
        EXPECT_EQ(MulDiv(k.a, k.b, k.c), k.want) << k.a << "*" << k.b << "/" << k.c;
}

TEST(Collections, ArraysAndOwnedLists)
{
    CStringArray a;
    a.Add("x");
    a.Add("z");
    a.InsertAt(1, "y");
    // Setting index 4 of three elements grows the array to five and leaves index 3 empty.
    a.SetAtGrow(4, "w");
    EXPECT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a[1], "y");
    EXPECT_EQ(a[3], "");
    a.RemoveAt(3, 2);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_THROW(a.RemoveAt(2, 5), std::out_of_range);

    static int alive = 0;
    struct Item { Item() { ++alive; } ~Item() { --alive; } };
    {
        COwnedList<Item> list;
        list.AddTail(new Item);
        list.AddTail(new Item);
        // Detach hands ownership to the caller; the list deletes only what it still holds.
        Item* kept = list.Detach(0);
        EXPECT_EQ(list.GetCount(), 1);
        delete kept;
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);

    CMapStringToString m;
    m.SetAt("b", "2");
    m["a"] = "1";
    CString v;
    EXPECT_TRUE(m.Lookup("a", v));
    EXPECT_EQ(v, "1");
    EXPECT_FALSE(m.Lookup("c", v));
    EXPECT_TRUE(m.RemoveKey("a"));
    EXPECT_EQ(m.GetCount(), 1);
}
