/// A growable array in the font pool. An operation that needs memory returns false, with nothing changed, when there
/// is none. Indices are the caller's to check.
#pragma once

#include "Common/Render/Text/FontMemory.h"

#include <algorithm>
#include <span>
#include <type_traits>

template <typename T>
struct tagVECTOR
{
    static_assert(std::is_trivially_copyable_v<T>, "items move with their block");

    T* begin() const { return pItems.get(); }
    T* end() const { return pItems.get() + count; }

    CHandle<T, FontPoolFree> pItems;
    size_t capacity = 0;
    size_t count = 0;
};

template <typename T>
void DeleteVector(tagVECTOR<T>* pVector)
{
    DeleteFontRecord(pVector);
}

template <typename T>
using CVectorHandle = CHandle<tagVECTOR<T>, DeleteVector<T>>;

template <typename T>
T* VectorData(const tagVECTOR<T>& vector)
{
    return vector.begin();
}

template <typename T>
T& VectorGet(const tagVECTOR<T>& vector, size_t index)
{
    return vector.begin()[index];
}

template <typename T>
T& VectorBack(const tagVECTOR<T>& vector)
{
    return VectorGet(vector, vector.count - 1);
}

template <typename T>
void VectorSet(tagVECTOR<T>& vector, size_t index, const T& item)
{
    VectorGet(vector, index) = item;
}

template <typename T>
size_t VectorSize(const tagVECTOR<T>& vector)
{
    return vector.count;
}

template <typename T>
size_t VectorCapacity(const tagVECTOR<T>& vector)
{
    return vector.capacity;
}

template <typename T>
bool VectorIsEmpty(const tagVECTOR<T>& vector)
{
    return vector.count == 0;
}

/// The comparison gives 0 for a match.
template <typename T, typename TCompare>
bool VectorContains(const tagVECTOR<T>& vector, const T& value, TCompare compare)
{
    return std::ranges::any_of(vector, [&](const T& item) { return compare(value, item) == 0; });
}

/// The comparison gives less than 0 when its first item belongs before its second.
template <typename T, typename TCompare>
void VectorSort(tagVECTOR<T>& vector, TCompare compare)
{
    std::sort(vector.begin(), vector.end(), [&](const T& a, const T& b) { return compare(a, b) < 0; });
}

template <typename T>
bool SetVectorCapacity(tagVECTOR<T>& vector, size_t capacity)
{
    // NOLINTNEXTLINE(bugprone-sizeof-expression): the items may well be pointers.
    void* pBlock = FontPoolRealloc(vector.pItems.get(), std::max<size_t>(capacity, 1) * sizeof(T));
    if (!pBlock)
        return false;
    static_cast<void>(vector.pItems.release());
    vector.pItems.reset(static_cast<T*>(pBlock));
    vector.capacity = capacity;
    return true;
}

template <typename T>
bool VectorReserve(tagVECTOR<T>& vector, size_t capacity)
{
    return capacity <= vector.capacity || SetVectorCapacity(vector, capacity);
}

template <typename T>
void VectorShrink(tagVECTOR<T>& vector)
{
    SetVectorCapacity(vector, vector.count);
}

/// With room for one item; null when there is no memory.
template <typename T>
CVectorHandle<T> CreateVector()
{
    CVectorHandle<T> pVector(NewFontRecord<tagVECTOR<T>>());
    return pVector && VectorReserve(*pVector, 1) ? std::move(pVector) : nullptr;
}

/// New items are not initialised.
template <typename T>
bool VectorResize(tagVECTOR<T>& vector, size_t count)
{
    if (!VectorReserve(vector, count))
        return false;
    vector.count = count;
    return true;
}

template <typename T>
void VectorClear(tagVECTOR<T>& vector)
{
    vector.count = 0;
}

/// The items must lie outside the vector.
template <typename T>
bool VectorInsertData(tagVECTOR<T>& vector, size_t index, std::span<const std::type_identity_t<T>> items)
{
    const size_t needed = vector.count + items.size();
    if (needed > vector.capacity && !VectorReserve(vector, std::max(needed, 2 * vector.capacity)))
        return false;
    std::copy_backward(vector.begin() + index, vector.end(), vector.end() + items.size());
    std::ranges::copy(items, vector.begin() + index);
    vector.count = needed;
    return true;
}

template <typename T>
bool VectorInsert(tagVECTOR<T>& vector, size_t index, std::type_identity_t<T> item)
{
    return VectorInsertData(vector, index, {&item, 1});
}

template <typename T>
bool VectorPushBackData(tagVECTOR<T>& vector, std::span<const std::type_identity_t<T>> items)
{
    return VectorInsertData(vector, vector.count, items);
}

template <typename T>
bool VectorPushBack(tagVECTOR<T>& vector, std::type_identity_t<T> item)
{
    return VectorInsert(vector, vector.count, item);
}

/// Up to, and without, `last`.
template <typename T>
void VectorEraseRange(tagVECTOR<T>& vector, size_t first, size_t last)
{
    std::copy(vector.begin() + last, vector.end(), vector.begin() + first);
    vector.count -= last - first;
}

template <typename T>
void VectorErase(tagVECTOR<T>& vector, size_t index)
{
    VectorEraseRange(vector, index, index + 1);
}

template <typename T>
void VectorPopBack(tagVECTOR<T>& vector)
{
    --vector.count;
}
