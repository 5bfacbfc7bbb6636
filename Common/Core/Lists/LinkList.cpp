/*
 * Wraps untyped pointers in nodes and leaves the linking to CLL; a failed allocation passes
 * through it as null.
 */
#include "Common/Core/Lists/LinkList.h"

tagLINKNODE* CLinkList::InsertBefore(tagLINKNODE* pNode, void* pData)
{
    return CLL::InsertBefore(std::unique_ptr<tagLINKNODE>(new (std::nothrow) tagLINKNODE{.pData = pData}), pNode);
}

tagLINKNODE* CLinkList::InsertAfter(tagLINKNODE* pNode, void* pData)
{
    // The tail has no next node, so it too leads to an append.
    return InsertBefore(pNode ? pNode->pNext : nullptr, pData);
}

tagLINKNODE* CLinkList::Find(const void* pData) const
{
    // Compares addresses, not contents, and returns the first match.
    return FindIf([&](const tagLINKNODE& node) { return node.pData == pData; });
}
