/*
 * Pins the maths library to exact numbers, above all where conventions could differ: the direction
 * of rotations, the order of transforms, byte conversion and the random sequence. Most tests are
 * pure calls compared within TOLERANCE. The camera and clipping functions also leave results in
 * globals, and the viewport globals must be set before points are projected to the screen.
 */
#include "Common/Core/Maths/Color.h"
#include "Common/Core/Maths/Curves.h"
#include "Common/Core/Maths/Projection.h"
#include "Common/Core/Maths/Quaternion.h"
#include "Common/Core/Maths/Random.h"
#include "Common/Core/Maths/Rect.h"
#include "Common/Core/Maths/Scalar.h"

#include <gmock/gmock.h>

namespace
{
constexpr float TOLERANCE = 1e-5f;
constexpr tagVEC3 UNIT_X = {1, 0, 0};
constexpr tagVEC3 UNIT_Y = {0, 1, 0};
constexpr tagVEC3 UNIT_Z = {0, 0, 1};

auto IsAt(float x, float y, float z)
{
    using testing::FloatNear;
    return testing::FieldsAre(FloatNear(x, TOLERANCE), FloatNear(y, TOLERANCE), FloatNear(z, TOLERANCE));
}

auto IsNear(const tagMATRIX& mtx)
{
    return testing::Field(&tagMATRIX::m, testing::Pointwise(testing::FloatNear(TOLERANCE), mtx.m));
}
} // namespace

TEST(Maths, HandednessIsWhatTheDataWasMadeFor)
{
    // The sign is the opposite of the usual cross product, for which X x Y is +Z.
    EXPECT_THAT(Vec3Cross(UNIT_X, UNIT_Y), IsAt(0, 0, -1));
    EXPECT_THAT(Vec3Reflect({1, -1, 0}, UNIT_Y), IsAt(1, 1, 0));
    // The zero vector stays zero where dividing by its length would give NaN.
    EXPECT_THAT(Vec3Normalized({}), IsAt(0, 0, 0));
    EXPECT_THAT(TransformPoint(UNIT_Y, MatrixRotationX(PI / 2)), IsAt(0, 0, -1));
    EXPECT_THAT(TransformPoint(UNIT_X, MatrixRotationY(PI / 2)), IsAt(0, 0, 1));
    EXPECT_THAT(TransformPoint(UNIT_X, MatrixRotationZ(PI / 2)), IsAt(0, -1, 0));
    // Turning about an axis runs against MatrixRotationX, hence the minus. The axis has length 3
    // and is normalized on the way.
    EXPECT_THAT(MatrixRotationAxis({3, 0, 0}, 0.7f), IsNear(MatrixRotationX(-0.7f)));
    EXPECT_THAT(DirectionToAngles({1, 1, 0}), IsAt(0, 0, -PI / 4));
}

TEST(Maths, TransformsComposeInTheirDocumentedOrder)
{
    tagMATRIX mtx = MatrixCompose({10, 0, 0}, {}, {1, 1, 1});
    // The result goes into one of the operands, which must not spoil the product. The left factor
    // acts first: X turns to -Y and is then moved by 10.
    MatrixMultiply(mtx, MatrixRotationZ(PI / 2), mtx);
    EXPECT_THAT(TransformPoint(UNIT_X, mtx), IsAt(10, -1, 0));

    const tagVEC3 vAngles = {PI / 2, PI / 2, PI / 2};
    // With three quarter turns the result tells their order. Z is scaled to 4, X turns it to Y, Z
    // turns that to X, and Y turns that back to Z, which ends at 1 + 4 = 5.
    EXPECT_THAT(TransformPoint(UNIT_Z, MatrixCompose({1, 1, 1}, vAngles, {2, 3, 4})), IsAt(1, 1, 5));
    EXPECT_THAT(TransformPoint(UNIT_X, MatrixComposeY90({}, {}, {2, 3, 4})), IsAt(0, 0, 2));
    // Here the turn comes before the scaling: Y becomes -X and so takes the x factor 2, not 3.
    EXPECT_THAT(TransformPoint(UNIT_Y, MatrixComposePre({}, {}, {2, 3, 4})), IsAt(-2, 0, 0));
    EXPECT_THAT(MatrixRotationEulerInv({1, 2, 3}),
                IsNear(MatrixRotationX(-1) * MatrixRotationZ(-3) * MatrixRotationY(-2)));

    std::array<tagVEC3, 4> moved;
    TransformPointArray(mtx, vOrigin, moved);
    // This is what mtx makes of (0, 1, 0): the quarter turn gives (1, 0, 0), and the move adds 10.
    EXPECT_THAT(moved[2], IsAt(11, 0, 0));
}

TEST(Maths, AViewProjectsAndClips)
{
    const tagMATRIX mtxView = MatrixLookAt({0, 0, -5}, {}, UNIT_Y, 0);
    EXPECT_THAT(mtxView, IsNear(MatrixCompose({0, 0, 5}, {}, {1, 1, 1})));
    // MatrixLookAt leaves the camera's right vector in this global.
    EXPECT_THAT(vCamRight.XYZ(), IsAt(1, 0, 0));
    const tagMATRIX mtxProjection = MatrixPerspective(1, 101, PI / 2, 2);
    EXPECT_THAT(mtxProjection, IsNear({{1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1.01f, 1, 0, 0, -1.01f, 1}}));
    EXPECT_THAT(TransformPoint({4, 1, 1}, MatrixOrtho(0, 4, 1, 3, 1, 5)), IsAt(1, -1, -2));

    const tagMATRIX mtx = mtxView * mtxProjection;
    // In view space z is 5, and the last element 1 of the projection makes w = 5 + 1 = 6. An x of
    // 50 is beyond 6 for both points, and the second has y = -100 as well. The bit common to both
    // is what lets a whole shape be rejected.
    ComputeClipCodes(mtx, std::array<tagVEC4, 2>{{{50, 0, 0}, {50, -50, 0}}});
    EXPECT_EQ(std::pair(dwClipOr, dwClipAnd), std::pair(CLIP_RIGHT | CLIP_BOTTOM, CLIP_RIGHT));

    fVpX = fVpY = fVpHalfW = 120;
    // Negative because rows count downwards.
    fVpHalfH = -60;
    ComputeScreenClipCodes(mtx, std::array<tagVEC4, 2>{{{50, 0, 0}, {0, 500, 0}}});
    EXPECT_EQ(std::pair(dwClipOr, dwClipAnd), std::pair(CLIP_TOP, 0u));
    std::array<tagSCREENVERTEX, 1> projected;
    ProjectPoints(mtx, std::array<tagSOURCEVERTEX, 1>{{{{3, 3, 0}}}}, projected);
    // The point (3, 3, 0) projects to (3, 6, 4.04) with w = 6. That gives 120 + 0.5 x 120 = 180
    // across and 120 - 1 x 60 = 60 down.
    EXPECT_THAT(projected[0].vPosition.XYZ(), IsAt(180, 60, 4.04f / 6));
}

TEST(Maths, QuaternionsAgreeWithMatrices)
{
    for (const tagVEC3& vAxis : {UNIT_X, UNIT_Y, UNIT_Z, Vec3Normalized({1, -2, 3})})
    {
        for (const float fAngle : {0.3f, 2.5f, PI})
        {
            const tagQUAT q = QuatFromAxisAngle(vAxis, fAngle);
            EXPECT_THAT(MatrixFromQuat(q), IsNear(MatrixRotationAxis(vAxis, fAngle)));
            // q and -q are the same rotation, so only the size of the product counts.
            EXPECT_NEAR(std::abs(QuatDot(QuatFromMatrix(MatrixFromQuat(q)), q)), 1, TOLERANCE);
            EXPECT_NEAR(QuatToAxisAngle(q).w, fAngle, TOLERANCE);
        }
    }
    // An angle of 2 PI - 1 is also a turn by -1, and the slerp takes that shorter way, so half of
    // it is -0.5.
    const tagQUAT halfway = QuatSlerp({0, 0, 0, 1}, QuatFromAxisAngle(UNIT_Y, 2 * PI - 1), 0.5f);
    EXPECT_THAT(MatrixFromQuat(halfway), IsNear(MatrixRotationAxis(UNIT_Y, -0.5f)));
    // The rotation carries the second vector onto the first.
    EXPECT_THAT(TransformPoint(UNIT_Y, MatrixFromQuat(QuatFromTwoVectors(UNIT_X, UNIT_Y))), IsAt(1, 0, 0));
}

TEST(Maths, BytesTruncateWrapAndAreDefinedForEveryFloat)
{
    // The product with 255 is truncated and its low byte kept: 1.5 gives 382 - 256 = 126, and -0.5
    // gives -127, which is 129. Values too large for an integer and NaN give 0.
    for (const auto& [x, expected] :
         {std::pair(1.0f, 255), {0.999f, 254}, {1.5f, 126}, {-0.5f, 129}, {1e30f, 0}, {-INFINITY, 0}, {NAN, 0}})
        EXPECT_EQ(FloatToByte(x), expected) << x;
    // Red sits in the lowest byte and alpha in the highest.
    EXPECT_EQ(PackColor({1, 0.5f, 0, 0.25f}), 0x3f007fffu);
    EXPECT_EQ(PackColor(UnpackColor(0x80c0417f)), 0x80c0417fu);
    EXPECT_EQ(TruncToInt(1e30f), INT32_MAX);
}

TEST(Maths, RandomSequenceIsFixedByItsSeed)
{
    SeedRand(1);
    EXPECT_EQ(Rand(), 16838u);
    EXPECT_FLOAT_EQ(RandFloat(), 5758 / 32767.0f);
}

TEST(Maths, EasingPassesThroughKnownPoints)
{
    struct tagCASE
    {
        uint32_t dwKind;
        float fTime;
        float fShare;
    };
    // Time is not clamped to the duration of 4, so 6 overshoots: linear reaches 1.5, and cubic 1 +
    // 0.5^3 = 1.125. The exponential curves miss their end points by a small step, 2^-10 at the
    // start.
    for (const tagCASE& row : {tagCASE{EASE_LINEAR | EASE_OUT, 6, 1.5f},
                               {EASE_QUAD | EASE_IN, 2, 0.25f},
                               {EASE_QUAD | EASE_INOUT, 3, 0.875f},
                               {EASE_CUBIC | EASE_OUT, 2, 0.875f},
                               {EASE_CUBIC | EASE_OUT, 6, 1.125f},
                               {EASE_SINE | EASE_OUT, 4.0f / 3, 0.5f},
                               {EASE_SINE | EASE_INOUT, 8.0f / 3, 0.75f},
                               {EASE_EXPO | EASE_IN, 0, 1.0f / 1024},
                               {EASE_EXPO | EASE_INOUT, 4, 1 - 1.0f / 2048}})
        EXPECT_NEAR(EaseValue({1, 3, row.fTime, 4}, row.dwKind), 1 + 2 * row.fShare, TOLERANCE) << row.dwKind;
    EXPECT_EQ(EaseValue({1, 3, 1, 4}, EASE_CUBIC), 2);
}

TEST(Maths, ResponseCurvesAndEdges)
{
    EXPECT_EQ(RemapClamped(9, 0, 4, 10, 20), 20);
    // An empty input range gives the lower output instead of dividing by zero.
    EXPECT_EQ(RemapClamped(9, 4, 4, 10, 20), 10);
    EXPECT_EQ(RemapClamped(NAN, 0, 4, 10, 20), 10);
    // Below 8 the ramp lags behind its input, 3 for 4; past it the input comes back unchanged.
    EXPECT_EQ(CubicRamp(4, 8, 0), 3);
    EXPECT_EQ(CubicRamp(20, 8, 0), 20);
    EXPECT_FLOAT_EQ(PopInCurve(4, 0.25f), 1);
    EXPECT_EQ(SmoothFalloff(3, 4, 2), 0.5f);
    EXPECT_FLOAT_EQ(ExpFalloff(2, 0.5f, 3), std::exp(-4.0f));
    EXPECT_TRUE(PointInBox({0, 0}, 0, 0, 2, 2));
    // The near edges belong to the box, the far ones do not.
    EXPECT_FALSE(PointInBox({2, 1}, 0, 0, 2, 2));

    tagVEC4 vPoint = {4, 0, 0, 7};
    EXPECT_EQ(SpringStep(vPoint, {}, UNIT_X, 5, {0.5f, 2, 0.25f}), (tagVEC4{3.25f, 0, 0, 7}));
}
