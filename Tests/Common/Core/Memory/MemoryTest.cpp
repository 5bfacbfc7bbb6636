/*
 * Checks the allocator, the font pool and the memory regions by what a caller can observe:
 * addresses, contents, statistics and reports. The counting test zeroes the shared counter in
 * OSEnv before each measurement. The pool tests hand the pool its first block, which is declared
 * earlier so that it outlives the pool. The region test works in a local array, so each expected
 * address can be derived from an index.
 */
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Memory/FontPool.h"
#include "Common/Core/Memory/MemRegions.h"
#include "Platform/Pool/Pool.h"
#include "Tests/Support/SandboxTest.h"

#include <random>
#include <thread>

namespace
{
bool IsAligned(const void* pBlock, size_t alignment)
{
    return reinterpret_cast<uintptr_t>(pBlock) % alignment == 0;
}

void AllocateOften()
{
    for (int i = 0; i < 10'000; ++i)
    {
        // The volatile pointer keeps the compiler from dropping the matched pair. One run makes
        // 10,000 x 2 = 20,000 calls, so two threads make 40,000.
        int* volatile pNumber = new int;
        delete pNumber;
    }
}
} // namespace

TEST(Allocator, CountsTheProgramsCallsFromEveryThreadButNotALibrarys)
{
    OSEnv.dwAllocs = 0;
    {
        const std::jthread other(AllocateOften);
        AllocateOften();
    }
    // The jthread has joined at the end of its scope, so the count is final. The margin leaves
    // room for a few calls beyond the loops.
    EXPECT_NEAR(OSEnv.dwAllocs, 40'000, 10);

    OSEnv.dwAllocs = 0;
    const std::runtime_error copiedByTheLibrary("a message that the standard library keeps on the heap");
    FreeMem(nullptr);
    // The one call is FreeMem, which counts even for null; the message's copy was allocated inside
    // the library.
    EXPECT_EQ(OSEnv.dwAllocs, 1u);
}

TEST(Allocator, AlignsKeepsContentsAndFailsWithNull)
{
    const CHandle<void, FreeMem> pAligned(AllocMemAligned(4096, 10));
    EXPECT_TRUE(IsAligned(pAligned.get(), 4096));
    const CHandle<char, FreeMem> pCopy(DupString(""));
    EXPECT_STREQ(pCopy.get(), "");

    CMemBlock block = CMemBlock::CopyOf(std::array<uint8_t, 3>{1, 2, 3});
    EXPECT_FALSE(block.Resize(SIZE_MAX));
    // The refused resize must have left the block intact, or the third byte would not survive this
    // one.
    EXPECT_TRUE(block.Resize(100'000));
    EXPECT_TRUE(IsAligned(block.Data(), 16));
    EXPECT_EQ(block.Data()[2], 3);

    // Volatile hides the value, so the compiler cannot judge or drop the oversized requests.
    const volatile size_t tooMuch = PTRDIFF_MAX;
    EXPECT_EQ(AllocMemZeroed(tooMuch), nullptr);
    EXPECT_EQ(operator new(tooMuch, std::nothrow), nullptr);
    EXPECT_THROW(operator delete(operator new(tooMuch)), std::bad_alloc);
}

TEST(FontPool, GrowsUnderRandomUseAndGivesEverythingBack)
{
    std::vector<uint8_t> firstBlock(64 * 1024);
    // Skipping 3 bytes gives the pool a misaligned start that it has to correct itself.
    const CHandle<CPool, DestroyPool> pPool(CreatePool(std::span(firstBlock).subspan(3)));
    std::array<std::span<uint8_t>, 200> blocks;
    std::mt19937 random(1);

    for (int i = 0; i < 20'000; ++i)
    {
        // The slot number doubles as the fill byte of its block, so a block that overlaps another
        // shows up as wrong bytes.
        const auto slot = static_cast<uint8_t>(random() % blocks.size());
        std::span<uint8_t>& block = blocks[slot];
        const size_t size = random() % 3000 + 1;
        const size_t alignment = size_t{16} << random() % 6;
        void* pBlock = nullptr;
        if (random() % 2)
        {
            // A slot not used yet passes null here, and its empty span leaves nothing to compare.
            pBlock = PoolRealloc(*pPool, block.data(), size);
            const std::span kept(static_cast<uint8_t*>(pBlock), std::min(size, block.size()));
            ASSERT_EQ(std::ranges::count(kept, slot), std::ssize(kept));
        }
        else
        {
            PoolFree(*pPool, block.data());
            pBlock = PoolAllocAligned(*pPool, alignment, size);
            ASSERT_TRUE(IsAligned(pBlock, alignment));
        }
        block = {static_cast<uint8_t*>(pBlock), size};
        std::ranges::fill(block, slot);
    }

    const tagMEMSTATS full = GetPoolStats(*pPool);
    // About 200 blocks of 1,500 bytes on average need some 300,000 bytes, far above the first
    // 65,536.
    EXPECT_GT(full.dwTotal, firstBlock.size());
    EXPECT_LT(full.dwTotal, 3 * full.dwUsed);
    for (const auto& block : blocks)
        PoolFree(*pPool, block.data());
    EXPECT_EQ(GetPoolStats(*pPool).dwUsed, 0u);
    EXPECT_GE(GetPoolStats(*pPool).dwPeak, full.dwUsed);

    // No single block was larger than 3,000 bytes, so only merged space can hold this without
    // raising the total.
    EXPECT_NE(PoolAlloc(*pPool, 250'000), nullptr);
    EXPECT_EQ(GetPoolStats(*pPool).dwTotal, full.dwTotal) << "freed neighbours have merged";
}

TEST(FontPool, ReportsMisuseAndCorruptionAndGoesOn)
{
    static std::string reports;
    std::array<uint8_t, 2048> firstBlock;
    // The first callback refuses more memory, which confines the pool to its 2,048 bytes.
    CPool* pPool = CPool::Create(firstBlock, {[](size_t) -> void* { return nullptr; }, [] { reports += "corrupt "; },
                                              [] { reports += "misuse "; }});
    auto* pFirst = static_cast<uint8_t*>(pPool->Alloc(32));
    void* pSecond = pPool->Alloc(32);
    void* pThird = pPool->Alloc(32);

    pPool->Free(pThird);
    pPool->Free(pThird);
    pPool->Free(&reports);
    // Writing 64 bytes into a block of 32 runs over what lies before the second block, which is
    // noticed when that one is freed.
    std::fill_n(pFirst, 64, 0xab);
    pPool->Free(pSecond);
    EXPECT_EQ(reports, "misuse misuse corrupt ");
    EXPECT_NE(pPool->Alloc(100), nullptr);
    EXPECT_EQ(pPool->Alloc(4096), nullptr);
}

using CMemRegionsTest = CCoreTest;

TEST_F(CMemRegionsTest, SplitsMovesAndMergesOnlyWhatContinues)
{
    alignas(64) std::array<uint8_t, 256> heap{};
    InitMemRegions();
    AddMemRegion(1, &heap[8], 120, 1008);
    // The addresses continue (8 + 120 = 128) but the offsets do not (1008 + 120 = 1128, not 5000),
    // so the two must stay apart. That is why 200 bytes fail although 248 are free.
    AddMemRegion(1, &heap[128], 128, 5000);
    EXPECT_EQ(AllocMemRegion(2, 8, 1), nullptr);
    EXPECT_EQ(AllocMemRegion(1, 200, 1), nullptr);

    uint32_t dwOffset = 0;
    EXPECT_EQ(AllocMemRegion(1, 32, 64, &dwOffset), &heap[64]);
    // The block starts 56 bytes into the first region: 1008 + 56 = 1064.
    EXPECT_EQ(dwOffset, 1064u);
    heap[64] = 42;
    EXPECT_EQ(ReallocMemRegion(1, &heap[64], 128, 64), &heap[128]);
    EXPECT_EQ(heap[128], 42);
    EXPECT_EQ(GetMemRegionStats().dwUsed, 128u);
    EXPECT_EQ(GetMemRegionStats().dwFree, 120u);

    // An address that was never handed out is logged, and a new block is returned. That it fits at
    // index 8 shows that the split pieces have merged back to 120 bytes.
    EXPECT_EQ(ReallocMemRegion(1, &heap[3], 120, 1), &heap[8]);
    EXPECT_THAT(ReadLog(), testing::ContainsRegex("Memory error at 0x[0-9a-f]+!"));
}
