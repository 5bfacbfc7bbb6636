/// The typed, intrusive, doubly linked list.
#pragma once

#include "Platform/System/Handle.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>

/// Owns the records linked into it. A record has the members `pPrev` and `pNext`, which only the list writes.
/// An operation that is given a null record does nothing and returns null.
template <typename T>
class CLL : CPinned
{
public:
    /// Walks forward. To remove while walking, follow the result of `Remove` or use `RemoveIf`.
    struct tagITERATOR
    {
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        T& operator*() const { return *pRecord; }
        T* operator->() const { return pRecord; }
        tagITERATOR& operator++() { return *this = {pRecord->pNext}; }
        tagITERATOR operator++(int) { return std::exchange(*this, {pRecord->pNext}); }
        bool operator==(const tagITERATOR&) const = default;

        T* pRecord = nullptr;
    };

    CLL() = default;
    virtual ~CLL() { RemoveAll(); }

    tagITERATOR begin() const { return {pHead}; }
    tagITERATOR end() const { return {}; }

    /// Null when there is no memory.
    T* AddNew() { return AddTail(std::unique_ptr<T>(new (std::nothrow) T())); }
    T* AddTail(std::unique_ptr<T> pRecord) { return InsertBefore(std::move(pRecord), nullptr); }

    /// A null position means the tail.
    T* InsertBefore(std::unique_ptr<T> pOwned, T* pBefore)
    {
        T* pRecord = pOwned.release();
        if (!pRecord)
            return nullptr;
        pRecord->pNext = pBefore;
        pRecord->pPrev = std::exchange(pBefore ? pBefore->pPrev : pTail, pRecord);
        (pRecord->pPrev ? pRecord->pPrev->pNext : pHead) = pRecord;
        ++nCount;
        return pRecord;
    }

    /// Takes the record out, with its own links as they were, and returns the next. The caller owns it from here on.
    T* Unlink(T* pRecord)
    {
        if (!pRecord)
            return nullptr;
        (pRecord->pPrev ? pRecord->pPrev->pNext : pHead) = pRecord->pNext;
        (pRecord->pNext ? pRecord->pNext->pPrev : pTail) = pRecord->pPrev;
        --nCount;
        return pRecord->pNext;
    }

    /// Takes the record out and hands it over.
    std::unique_ptr<T> Detach(T* pRecord)
    {
        Unlink(pRecord);
        return std::unique_ptr<T>(pRecord);
    }

    /// Deletes the record and returns the next.
    T* Remove(T* pRecord)
    {
        const std::unique_ptr<T> pOwned = Detach(pRecord);
        return pOwned ? pOwned->pNext : nullptr;
    }

    template <typename TPredicate>
    void RemoveIf(TPredicate predicate)
    {
        for (T* pRecord = pHead; pRecord;)
            pRecord = predicate(*pRecord) ? Remove(pRecord) : pRecord->pNext;
    }

    void RemoveAll()
    {
        while (pHead)
            Remove(pHead);
    }

    void MoveAfter(T* pRecord, T* pTarget)
    {
        if (!pRecord || !pTarget || pRecord == pTarget)
            return;
        std::unique_ptr<T> pOwned = Detach(pRecord);
        InsertBefore(std::move(pOwned), pTarget->pNext);
    }

    /// The first record that the predicate accepts, or null.
    template <typename TPredicate>
    T* FindIf(TPredicate predicate) const
    {
        T* pRecord = pHead;
        while (pRecord && !predicate(*pRecord))
            pRecord = pRecord->pNext;
        return pRecord;
    }

    /// Below 0 when the first record belongs after the second.
    virtual int32_t Compare(const T&, const T&) const { return 0; }

    /// Stable, in place, and quadratic.
    virtual void Sort()
    {
        for (bool bMoved = true; bMoved;)
        {
            bMoved = false;
            for (T* pRecord = pHead; pRecord; pRecord = pRecord->pNext)
            {
                if (pRecord->pNext && Compare(*pRecord, *pRecord->pNext) < 0)
                {
                    MoveAfter(pRecord, pRecord->pNext);
                    bMoved = true;
                }
            }
        }
    }

    T* pHead = nullptr;
    T* pTail = nullptr;
    int32_t nCount = 0;
};

/// The record of a list of plain values.
template <typename T>
struct _CLLE
{
    T value{};
    _CLLE* pPrev = nullptr;
    _CLLE* pNext = nullptr;
};
