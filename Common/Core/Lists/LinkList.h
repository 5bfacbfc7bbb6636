/// The untyped, doubly linked list.
#pragma once

#include "Common/Core/Lists/List.h"

struct tagLINKNODE
{
    template <typename T>
    T* As() const
    {
        return static_cast<T*>(pData);
    }

    tagLINKNODE* pPrev = nullptr;
    tagLINKNODE* pNext = nullptr;
    void* pData = nullptr;
};

/// Owns its nodes, never their data. Adding returns the new node, or null when there is no memory for it.
class CLinkList : public CLL<tagLINKNODE>
{
public:
    tagLINKNODE* AddTail(void* pData) { return InsertBefore(nullptr, pData); }
    /// A null node means the tail.
    tagLINKNODE* InsertBefore(tagLINKNODE* pNode, void* pData);
    /// A null node means the tail.
    tagLINKNODE* InsertAfter(tagLINKNODE* pNode, void* pData);
    tagLINKNODE* Find(const void* pData) const;
};
