/*
 * Checks an owning doubly linked list and a list of bare pointers by editing them and comparing
 * the order that results. CLetters spells its letters out as text, so that each expected order is
 * a plain string.
 */
#include "Common/Core/Lists/LinkList.h"

#include <gmock/gmock.h>

namespace
{
using CLetter = _CLLE<char>;

/// Sorts without regard to case, so that the order of equals shows.
class CLetters : public CLL<CLetter>
{
public:
    explicit CLetters(std::string_view letters)
    {
        for (const char c : letters)
            AddNew()->value = c;
    }

    int32_t Compare(const CLetter& a, const CLetter& b) const override
    {
        return std::tolower(a.value) - std::tolower(b.value);
    }

    // Walks the list both ways and compares the count, so a broken pPrev, pTail or nCount shows
    // even when the forward order is right.
    std::string Text() const
    {
        std::string forward;
        std::string backward;
        for (const CLetter& letter : *this)
            forward += letter.value;
        for (const CLetter* pLetter = pTail; pLetter; pLetter = pLetter->pPrev)
            backward.insert(0, 1, pLetter->value);
        EXPECT_EQ(forward, backward);
        EXPECT_EQ(nCount, std::ssize(forward));
        return forward;
    }
};
} // namespace

TEST(List, KeepsItsLinksThroughEveryEdit)
{
    CLetters list("bcd");
    list.InsertBefore(std::make_unique<CLetter>(CLetter{'a'}), list.pHead);
    // This move and the next put a node where it already is, which must change nothing.
    list.MoveAfter(list.pHead->pNext, list.pHead);
    list.MoveAfter(list.pHead, nullptr);
    EXPECT_EQ(list.Text(), "abcd");
    list.MoveAfter(list.pHead, list.pTail);
    // Moving a to the end gave "bcda". Remove drops b and returns the node that followed it, c.
    EXPECT_EQ(list.Remove(list.pHead)->value, 'c');
    EXPECT_EQ(list.Remove(nullptr), nullptr);
    EXPECT_EQ(list.Text(), "cda");
    list.RemoveIf([](const CLetter&) { return true; });
    EXPECT_EQ(list.Text(), "");
}

TEST(List, SortsLargestFirstAndKeepsTheOrderOfEquals)
{
    // In "aBAbdc" B comes before b and a before A; "dcBbaA" keeps both pairs that way round, which
    // merely reversing an ascending sort would not.
    for (const auto& [letters, sorted] : {std::pair("", ""), {"a", "a"}, {"acb", "cba"}, {"aBAbdc", "dcBbaA"}})
    {
        CLetters list(letters);
        list.Sort();
        EXPECT_EQ(list.Text(), sorted);
    }
}

TEST(LinkList, HoldsPointersWithoutOwningThem)
{
    int a = 1;
    int b = 2;
    CLinkList list;
    tagLINKNODE* pFirst = list.InsertAfter(nullptr, &a);
    tagLINKNODE* pLast = list.InsertAfter(pFirst, &b);
    tagLINKNODE* pMiddle = list.InsertBefore(pLast, &b);
    EXPECT_EQ(list.pTail, pLast);
    // Two nodes hold the address of b, and Find returns the earlier one.
    EXPECT_EQ(list.Find(&b), pMiddle);
    EXPECT_EQ(list.Remove(pFirst), pMiddle);
    EXPECT_EQ(list.Find(&a), nullptr);
}
