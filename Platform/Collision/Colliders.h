/// Queries against models. Shapes and distances are the world's; each model comes with its pose.
#pragma once

#include "Platform/Collision/Model.h"

namespace Opcode
{
/// The bit of a collider's status that tells of contact.
constexpr uint32_t CONTACT = 4;

struct Face : Contact
{
    uint32_t dwTriangle = 0;
};

using FaceList = std::vector<Face>;

class RayCollider
{
public:
    /// Replaces the list by the triangles that the ray stabs, and returns the status.
    uint32_t Collide(const Ray& ray, const BaseModel& model, const Pose& pose, FaceList& faces) const;

    bool bClosestHit = false; ///< List the closest alone.
    bool bCulling = true;     ///< Pass through the backs of triangles.
};

/// Keeps its list from query to query, so that casting spheres does not allocate.
struct SphereCache
{
    FaceList faces;
};

class SphereCollider
{
public:
    /// Lists every triangle that the sphere touches, with its point nearest to the centre, and returns the status.
    uint32_t Collide(SphereCache& cache, const Sphere& sphere, const BaseModel& model, const Pose& pose) const;
};

/// Names two models, and gets the pair of their triangles that touch.
struct PairCache
{
    const BaseModel* pFirst = nullptr;
    const BaseModel* pSecond = nullptr;
    uint32_t dwFirstTriangle = 0;
    uint32_t dwSecondTriangle = 0;
};

class AABBTreeCollider
{
public:
    /// Stops at the first contact between the surfaces, and returns the status.
    uint32_t Collide(PairCache& cache, const Pose& firstPose, const Pose& secondPose) const;
};
} // namespace Opcode
