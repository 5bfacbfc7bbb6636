/// Owners for what is not made with new: library handles, counted references, changed state.
#pragma once

#include <memory>
#include <utility>

template <auto Release>
struct tagRELEASER
{
    template <typename T>
    void operator()(T* pResource) const
    {
        Release(pResource);
    }
};

/// Owns a `T*` and gives it back through `Release`, as in `CHandle<zip_t, zip_discard>`.
template <typename T, auto Release>
using CHandle = std::unique_ptr<T, tagRELEASER<Release>>;

/// Base of the classes whose objects can be neither copied nor moved.
class CPinned
{
public:
    CPinned(const CPinned&) = delete;
    CPinned& operator=(const CPinned&) = delete;

protected:
    CPinned() = default;
    ~CPinned() = default;
};

/// Runs a function when the scope is left.
template <typename TFunction>
class [[nodiscard]] CScopeExit : CPinned
{
public:
    explicit CScopeExit(TFunction function) : onExit(std::move(function)) {}
    ~CScopeExit() { onExit(); }

private:
    TFunction onExit;
};

/// Gives a variable a new value until the scope is left.
template <typename T>
class [[nodiscard]] CScopedValue : CPinned
{
public:
    CScopedValue(T& target, std::type_identity_t<T> value)
        : variable(target), saved(std::exchange(target, std::move(value)))
    {
    }
    ~CScopedValue() { variable = std::move(saved); }

private:
    T& variable;
    T saved;
};
