/*
 * Writes the dump front to back through `CDumpFile`, which hands out the place of each piece it
 * writes. `WriteDumpFile` first stores the registers and the stack, whose locations the later
 * streams refer to, then the five streams. `WriteDirectory` lists the streams and goes back to
 * fill the header, for which 32 bytes were left free. A failed write sets a flag that decides the
 * final result and does not stop the rest.
 */
#include "Platform/Crash/MiniDump.h"

#include "Platform/Crash/MemoryMap.h"
#include "Platform/Crash/Registers.h"
#include "Platform/System/Descriptor.h"

#include <algorithm>
#include <array>
#include <bit>
#include <ctime>

#include <fcntl.h>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>

static_assert(std::endian::native == std::endian::little, "Numbers are written as they lie in memory.");

namespace
{
constexpr uint32_t DUMP_SIGNATURE = 0x504d444d; // "MDMP"
constexpr uint32_t DUMP_VERSION = 0xa793;
constexpr uint32_t HEADER_BYTES = 32;
constexpr uint32_t PLATFORM_LINUX = 0x8201;

constexpr uint32_t STREAM_THREADS = 3;
constexpr uint32_t STREAM_MODULES = 4;
constexpr uint32_t STREAM_MEMORY = 5;
constexpr uint32_t STREAM_EXCEPTION = 6;
constexpr uint32_t STREAM_SYSTEM = 7;

// On x86-64 such data may belong to the crashed function, so the stack copy starts this far below
// the pointer.
constexpr uintptr_t RED_ZONE_BYTES = 128; ///< A function may use this much below the stack pointer.
constexpr uintptr_t MAX_STACK_BYTES = 64 * 1024;

/// A piece of the file.
struct tagLOCATION
{
    uint32_t dwSize = 0;
    uint32_t dwOffset = 0;
};

struct tagSTREAM
{
    uint32_t dwType = 0;
    tagLOCATION location;
};

struct tagDUMPMEMORY
{
    uint64_t qwAddress = 0;
    tagLOCATION location;
};

class CDumpFile
{
public:
    explicit CDumpFile(const char* szPath) : file(szPath, O_WRONLY | O_CREAT | O_TRUNC, 0600) {}

    /// The bare system call, since a sanitizer would take offence at the reading of a whole stack.
    tagLOCATION Bytes(const void* pBytes, size_t size)
    {
        // The kernel answers an unreadable source with an error instead of a fault. A short write
        // counts as failed too. The position advances either way, so later offsets stay
        // consistent.
        bFailed |=
            syscall(SYS_pwrite64, file.Get(), pBytes, size, static_cast<off_t>(dwPosition)) != static_cast<long>(size);
        return {static_cast<uint32_t>(size), std::exchange(dwPosition, dwPosition + size)};
    }

    CDumpFile& U16(uint16_t value) { return Value(value); }
    CDumpFile& U32(uint32_t value) { return Value(value); }
    CDumpFile& U64(uint64_t value) { return Value(value); }
    CDumpFile& Location(tagLOCATION location) { return U32(location.dwSize).U32(location.dwOffset); }
    CDumpFile& Memory(const tagDUMPMEMORY& memory) { return U64(memory.qwAddress).Location(memory.location); }

    CDumpFile& Zeros(size_t count)
    {
        // One call writes at most 128 bytes, which the parameters in `WriteException` use in full.
        static constexpr std::array<uint8_t, 128> ZEROS{};
        Bytes(ZEROS.data(), std::min(count, ZEROS.size()));
        return *this;
    }

    /// A counted and terminated UTF-16 text. Returns its offset.
    uint32_t Text(std::string_view text)
    {
        const uint32_t dwOffset = dwPosition;
        // The count is in bytes and leaves out the terminator.
        U32(text.size() * sizeof(char16_t));
        // Each byte becomes one UTF-16 unit without UTF-8 decoding. The cast keeps bytes above 127
        // from being sign-extended.
        for (const char c : text)
            U16(static_cast<uint8_t>(c));
        U16(0);
        return dwOffset;
    }

    // Must match what `Text` writes, since `WriteModules` computes offsets with it: "/a" takes 4 +
    // 3 * 2 = 10 bytes.
    static uint32_t TextBytes(std::string_view text) { return sizeof(uint32_t) + (text.size() + 1) * sizeof(char16_t); }

    // Runs the writer and measures what it wrote. Texts must therefore be written before the
    // stream, or they would count as part of it.
    template <typename TWriter>
    tagSTREAM Stream(uint32_t dwType, TWriter write)
    {
        // The unsigned negation gives the distance to the next multiple of 8: at position 45 it is
        // 3, so the stream starts at 48.
        const uint32_t dwStart = Zeros(-dwPosition % sizeof(uint64_t)).dwPosition;
        write();
        return {dwType, {dwPosition - dwStart, dwStart}};
    }

    uint32_t dwPosition = HEADER_BYTES;
    bool bFailed = false;

private:
    template <typename T>
    CDumpFile& Value(T value)
    {
        Bytes(&value, sizeof(value));
        return *this;
    }

    CDescriptor file;
};

/// After an overflow the stack pointer lies below the stack, so this takes the first readable memory from there on.
tagDUMPMEMORY WriteStack(CDumpFile& file, std::span<const tagMAPPING> mappings, uintptr_t stackPointer)
{
    for (const tagMAPPING& mapping : mappings)
    {
        if (!mapping.bReadable || mapping.end <= stackPointer)
            continue;
        // Usually the pointer lies inside the mapping and the copy starts 128 bytes below it, but
        // not before the mapping. The inner minimum keeps a tiny stack pointer from wrapping below
        // zero.
        const uintptr_t begin = std::max(mapping.begin, stackPointer - std::min(stackPointer, RED_ZONE_BYTES));
        return {begin,
                file.Bytes(reinterpret_cast<const void*>(begin), std::min(mapping.end - begin, MAX_STACK_BYTES))};
    }
    return {};
}

tagSTREAM WriteSystem(CDumpFile& file)
{
    utsname system{};
    uname(&system);
    cpu_set_t processors{};
    sched_getaffinity(0, sizeof(processors), &processors);

    const uint32_t dwRelease = file.Text(system.release);
    return file.Stream(STREAM_SYSTEM, [&] {
        // The format has one byte for the processor count and one for the product type. The cap at
        // 255 keeps the count in the low byte and the other at zero.
        file.U16(GetDumpArchitecture()).Zeros(4).U16(std::min(CPU_COUNT(&processors), 0xff));
        file.Zeros(12).U32(PLATFORM_LINUX).U32(dwRelease).Zeros(28);
    });
}

tagSTREAM WriteModules(CDumpFile& file, std::span<const tagMAPPING> mappings)
{
    constexpr size_t VERSION_AND_DEBUG_BYTES = 84;
    // The names lie back to back from here. The loop in the stream must visit the same modules in
    // the same order, as it finds each name by adding the size of the one before.
    uint32_t dwName = file.dwPosition;
    for (const tagMAPPING& mapping : mappings)
        if (mapping.IsModule())
            file.Text(mapping.path);

    return file.Stream(STREAM_MODULES, [&] {
        file.U32(std::ranges::count_if(mappings, &tagMAPPING::IsModule));
        for (const tagMAPPING& mapping : mappings)
        {
            if (!mapping.IsModule())
                continue;
            // With the zeros after it, an entry has the format's fixed 108 bytes: 8 + 4 + 8 + 4 +
            // 84.
            file.U64(mapping.begin).U32(mapping.end - mapping.begin).Zeros(8).U32(dwName);
            file.Zeros(VERSION_AND_DEBUG_BYTES);
            dwName += CDumpFile::TextBytes(mapping.path);
        }
    });
}

/// Debuggers expect the signal as the exception code of a Linux dump.
tagSTREAM WriteException(CDumpFile& file, const tagFAULT& fault, tagLOCATION context)
{
    constexpr size_t PARAMETER_BYTES = 128;
    return file.Stream(STREAM_EXCEPTION, [&] {
        // The address is the one that could not be reached, not that of the instruction, which
        // stands in the context record.
        file.U32(gettid()).Zeros(4).U32(fault.iSignal).Zeros(12).U64(fault.address);
        file.Zeros(PARAMETER_BYTES).Location(context);
    });
}

void WriteDirectory(CDumpFile& file, std::span<const tagSTREAM> streams)
{
    const uint32_t dwDirectory = file.dwPosition;
    for (const tagSTREAM& stream : streams)
        file.U32(stream.dwType).Location(stream.location);

    // The header comes last because it needs the directory's offset. It fills exactly HEADER_BYTES
    // and leaves the position at 32, so a further write would land on the dump's contents.
    file.dwPosition = 0;
    file.U32(DUMP_SIGNATURE).U32(DUMP_VERSION).U32(streams.size()).U32(dwDirectory);
    file.Zeros(4).U32(std::time(nullptr)).Zeros(8);
}
} // namespace

bool WriteDumpFile(const char* szPath, const tagFAULT& fault)
{
    CDumpFile file(szPath);
    // The mappings and the registers lie in static buffers, so neither function may be called
    // again until the streams are written.
    const std::span<const tagMAPPING> mappings = ReadMemoryMap();
    const std::span<const uint8_t> registers = GetDumpContext(fault.pContext);
    const tagLOCATION context = file.Bytes(registers.data(), registers.size());
    const tagDUMPMEMORY stack = WriteStack(file, mappings, GetStackPointer(fault.pContext));

    // Braces evaluate their elements from left to right, so this is also the order in the file.
    // The thread and the memory list share one copy of the stack.
    const std::array streams = {
        WriteSystem(file),
        WriteModules(file, mappings),
        file.Stream(STREAM_THREADS, [&] { file.U32(1).U32(gettid()).Zeros(20).Memory(stack).Location(context); }),
        file.Stream(STREAM_MEMORY, [&] { file.U32(1).Memory(stack); }),
        WriteException(file, fault, context),
    };
    WriteDirectory(file, streams);
    return !file.bFailed;
}
