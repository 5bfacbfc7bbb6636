/// Float vectors.
#pragma once

#include <cmath>
#include <concepts>

// Equality is exact, component by component: there is no tolerance, and a NaN equals nothing.
struct tagVEC2
{
    float x = 0;
    float y = 0;

    bool operator==(const tagVEC2&) const = default;
};

struct tagVEC3
{
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr tagVEC3 operator+(const tagVEC3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr tagVEC3 operator-(const tagVEC3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr tagVEC3 operator-() const { return {-x, -y, -z}; }
    constexpr tagVEC3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // The right side is computed in full first, so v may be this vector itself.
    constexpr tagVEC3& operator+=(const tagVEC3& v) { return *this = *this + v; }
    constexpr tagVEC3& operator-=(const tagVEC3& v) { return *this = *this - v; }
    constexpr tagVEC3& operator*=(float s) { return *this = *this * s; }
    bool operator==(const tagVEC3&) const = default;
};

/// A point or direction with a fourth value that the operators leave alone; also a colour, as red, green, blue, alpha.
struct tagVEC4
{
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr tagVEC3 XYZ() const { return {x, y, z}; }
    // Lets a `tagVEC4` go wherever a `tagVEC3` is taken, dropping w; so p - q of two `tagVEC4`
    // keeps the w of p.
    constexpr operator tagVEC3() const { return XYZ(); }
    constexpr tagVEC4 operator+(const tagVEC3& v) const { return {x + v.x, y + v.y, z + v.z, w}; }
    constexpr tagVEC4 operator-(const tagVEC3& v) const { return {x - v.x, y - v.y, z - v.z, w}; }
    constexpr tagVEC4 operator*(float s) const { return {x * s, y * s, z * s, w}; }
    constexpr tagVEC4& operator+=(const tagVEC3& v) { return *this = *this + v; }
    constexpr bool operator==(const tagVEC4&) const = default;
};

/// A vector whose x, y and z an operation writes.
template <typename T>
concept Spatial = std::same_as<T, tagVEC3> || std::same_as<T, tagVEC4>;

// v is a copy, so `out` may be its own source. A `tagVEC4` keeps its w.
template <Spatial V>
constexpr void SetXYZ(V& out, tagVEC3 v)
{
    out.x = v.x;
    out.y = v.y;
    out.z = v.z;
}

constexpr tagVEC4 ToVec4(const tagVEC3& v, float w = 1)
{
    return {v.x, v.y, v.z, w};
}

constexpr tagVEC3 Vec3Add(const tagVEC3& a, const tagVEC3& b)
{
    return a + b;
}

constexpr float Vec3Dot(const tagVEC3& a, const tagVEC3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Spares the square root, so compare it with a squared radius: from 0, 0, 0 to 3, 4, 0 it is 25.
constexpr float Vec3DistanceSq(const tagVEC3& a, const tagVEC3& b)
{
    return Vec3Dot(a - b, a - b);
}

inline float Vec3Length(const tagVEC3& v)
{
    return std::sqrt(Vec3Dot(v, v));
}

/// A zero vector stays zero.
inline tagVEC3 Vec3Normalized(const tagVEC3& v)
{
    const float fLength = Vec3Length(v);
    // The test avoids 0 / 0. A vector so short that its squares underflow to 0 also comes back
    // unchanged.
    return fLength == 0 ? v : tagVEC3{v.x / fLength, v.y / fLength, v.z / fLength};
}

template <Spatial V>
void Vec3Normalize(V& v)
{
    SetXYZ(v, Vec3Normalized(v));
}

// The same as `Vec3Normalize` under a second name.
template <Spatial V>
void Vec3Unit(V& v)
{
    Vec3Normalize(v);
}

/// Mind the order: this is b × a.
constexpr tagVEC3 Vec3Cross(const tagVEC3& a, const tagVEC3& b)
{
    // x crossed with y gives -z here; `MatrixLookAt` and `QuatFromTwoVectors` rely on this order.
    return {a.z * b.y - a.y * b.z, a.x * b.z - a.z * b.x, a.y * b.x - a.x * b.y};
}

// The normal must have unit length. 1, -1, 0 off 0, 1, 0 gives 1, 1, 0.
constexpr tagVEC3 Vec3Reflect(const tagVEC3& v, const tagVEC3& vNormal)
{
    return v - vNormal * (2 * Vec3Dot(v, vNormal));
}

// t is not clamped: values outside 0 to 1 run on past the ends.
constexpr tagVEC3 Vec3Lerp(const tagVEC3& a, const tagVEC3& b, float t)
{
    return a + (b - a) * t;
}
