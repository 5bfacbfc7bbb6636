/*
 * Prints the loaded modules and then the frames of the crashed thread, using libbacktrace.
 * `ShowCallstack` makes a `CSymbolReader`, which lists the modules, then collects raw addresses
 * under `RunGuarded` and has each described. The results go back to the walker's virtual methods,
 * which format a line in a fixed buffer and pass it to `OnOutput`. A subclass can thus replace a
 * single event or the destination of all lines.
 */
#include "Platform/Crash/StackWalker.h"

#include "Platform/Crash/MemoryMap.h"
#include "Platform/System/Debug.h"

#include <backtrace.h>

#include <algorithm>
#include <array>
#include <charconv>

namespace
{
/// A line that is cut when it runs out of room.
class CLine
{
public:
    // Copies as much as still fits; once the buffer is full, further pieces add nothing.
    CLine& operator<<(std::string_view piece)
    {
        length += piece.copy(text.data() + length, text.size() - length);
        return *this;
    }

    CLine& Number(uintptr_t value, int iBase)
    {
        // Enough for 64 bits in the bases used here: 20 digits in decimal, 16 in hexadecimal.
        std::array<char, 24> digits;
        return *this << std::string_view(digits.data(), std::to_chars(digits.begin(), digits.end(), value, iBase).ptr);
    }

    // Points into this object, so it must not outlive it.
    std::string_view View() const { return {text.data(), length}; }

private:
    std::array<char, 1024> text;
    size_t length = 0;
};

std::string_view TextOr(std::string_view text, std::string_view standIn)
{
    return text.empty() ? standIn : text;
}

/// Removes a name that is written as its length and its characters; empty when the symbol goes on differently.
std::string_view TakeIdentifier(std::string_view& symbol)
{
    // Compilers put an L before some names with internal linkage.
    if (symbol.starts_with('L'))
        symbol.remove_prefix(1);
    // Stays 0 when no digits follow, which makes the name empty. "3foo3barEv" gives "foo" and
    // leaves "3barEv".
    size_t length = 0;
    const size_t digits = std::from_chars(symbol.data(), symbol.data() + symbol.size(), length).ptr - symbol.data();
    const std::string_view name = symbol.substr(digits, length);
    symbol.remove_prefix(digits + name.size());
    return name;
}

/// The library's demangler allocates. This one reads functions and methods with plain names, without their
/// arguments, and leaves all other symbols as they are.
CLine ReadFunctionName(std::string_view symbol)
{
    CLine name;
    const bool bNested = symbol.starts_with("_ZN");
    if (symbol.starts_with("_Z"))
    {
        std::string_view rest = symbol.substr(symbol.starts_with("_ZNK") ? 4 : bNested ? 3 : 2);
        for (std::string_view part; !(part = TakeIdentifier(rest)).empty();)
        {
            // Leaves out an anonymous namespace: "_ZN12_GLOBAL__N_13fooEv" becomes "foo".
            if (!part.starts_with("_GLOBAL__N"))
                name << (name.View().empty() ? "" : "::") << part;
            // A nested name is complete at its E. A name outside a namespace or class has one
            // part.
            if (!bNested || rest.starts_with('E'))
                return name;
        }
    }
    return CLine() << symbol;
}

/// The return addresses of this thread, from the handler down.
struct tagTRACE
{
    backtrace_state* pState = nullptr;
    std::array<uintptr_t, 256> addresses{};
    size_t count = 0;
};

void IgnoreError(void*, const char*, int) {}

void CollectTrace(void* pArgument)
{
    const auto add = [](void* pData, uintptr_t address) -> int {
        tagTRACE& trace = *static_cast<tagTRACE*>(pData);
        trace.addresses[trace.count++] = address;
        // A non-zero result stops the walk, so the array cannot overflow on deep recursion.
        return trace.count == trace.addresses.size();
    };
    backtrace_simple(static_cast<tagTRACE*>(pArgument)->pState, 0, add, IgnoreError, pArgument);
}
} // namespace

/// Turns addresses into a walker's entries: several for one address, where calls were inlined.
class CSymbolReader
{
public:
    explicit CSymbolReader(StackWalker& owner)
        : pState(backtrace_create_state(nullptr, 0, OnError, this)), walker(owner), mappings(ReadMemoryMap())
    {
        walker.OnSymInit();
        for (const tagMAPPING& mapping : mappings)
            if (mapping.IsModule())
                walker.OnLoadModule(mapping.path, mapping.begin);
    }

    // Some addresses may bring no call of `OnLine`. `bDescribed` reveals that, and the address is
    // then reported without file or line.
    void Describe(uintptr_t address)
    {
        bDescribed = false;
        backtrace_pcinfo(pState, address, OnLine, OnError, this);
        if (!bDescribed)
            OnLine(this, address, nullptr, 0, nullptr);
    }

    backtrace_state* const pState;

private:
    static void OnError(void* pData, const char* szMessage, int)
    {
        static_cast<CSymbolReader*>(pData)->walker.OnDbgHelpErr(szMessage);
    }

    static int OnLine(void* pData, uintptr_t address, const char* szFile, int iLine, const char* szFunction)
    {
        static_cast<CSymbolReader*>(pData)->Report(address, szFile, iLine, szFunction);
        // Zero asks for the next entry, the function into which this one was inlined.
        return 0;
    }

    void Report(uintptr_t address, const char* szFile, int iLine, const char* szFunction)
    {
        // Without a name from the debug information, the symbol table may still have one.
        if (!szFunction)
            szFunction = FindSymbol(address);
        // This line holds the text that the entry's view points to, so it must live until the call
        // below returns.
        const CLine function = ReadFunctionName(szFunction && (walker.dwOptions & WALK_SYMBOLS) ? szFunction : "");
        const std::string_view file = szFile && (walker.dwOptions & WALK_LINES) ? szFile : "";
        walker.OnCallstackEntry({address, FindModule(address), function.View(), file, iLine});
        bDescribed = true;
    }

    const char* FindSymbol(uintptr_t address) const
    {
        const auto keep = [](void* pData, uintptr_t, const char* szName, uintptr_t, uintptr_t) {
            *static_cast<const char**>(pData) = szName;
        };
        const char* szSymbol = nullptr;
        backtrace_syminfo(pState, address, keep, IgnoreError, &szSymbol);
        return szSymbol;
    }

    std::string_view FindModule(uintptr_t address) const
    {
        // The end is exclusive. "/usr/lib/libc.so" gives "libc.so", and a mapping without a path
        // gives an empty name.
        for (const tagMAPPING& mapping : mappings)
            if (mapping.begin <= address && address < mapping.end)
                return mapping.path.substr(mapping.path.rfind('/') + 1);
        return {};
    }

    StackWalker& walker;
    std::span<const tagMAPPING> mappings;
    bool bDescribed = false;
};

void StackWalker::ShowCallstack(const tagFAULT& fault)
{
    CSymbolReader symbols(*this);
    // Without a state no frame can be read, so the output ends with the modules.
    if (!symbols.pState)
        return;
    tagTRACE trace{symbols.pState};
    // The trace lies outside the guarded step, so addresses collected before a further fault on a
    // damaged stack are kept.
    RunGuarded(CollectTrace, &trace);

    // What comes before the faulting instruction is the handler itself.
    const auto addresses = std::span(trace.addresses).first(trace.count);
    const auto faulting = std::ranges::find(addresses, fault.instruction);
    // If the walk did not reach the faulting instruction, that alone is described: `faulting` is
    // then the end and the loop below has nothing to do.
    if (faulting == addresses.end())
        symbols.Describe(fault.instruction);
    // A return address of zero at the bottom of the stack, less one, is UINTPTR_MAX and names no
    // frame.
    for (const uintptr_t address : std::span(faulting, addresses.end()))
        if (address != UINTPTR_MAX)
            symbols.Describe(address);
}

void StackWalker::OnSymInit()
{
    OnOutput("Modules:\n");
}

void StackWalker::OnLoadModule(std::string_view path, uintptr_t base)
{
    CLine line;
    (line << "0x").Number(base, 16) << " " << path << "\n";
    OnOutput(line.View());
}

// Gives "a.cpp (12): foo" when the file is known, otherwise "0x1f (libc.so): (filename not
// available): foo".
void StackWalker::OnCallstackEntry(const tagSTACKENTRY& entry)
{
    CLine line;
    if (!entry.file.empty())
        (line << entry.file << " (").Number(entry.iLine, 10) << "): ";
    else
        (line << "0x").Number(entry.address, 16)
            << " (" << TextOr(entry.module, "(module-name not available)") << "): (filename not available): ";
    line << TextOr(entry.function, "(function-name not available)") << "\n";
    OnOutput(line.View());
}

void StackWalker::OnDbgHelpErr(std::string_view message)
{
    // The temporary line lives until the whole statement ends, so its view is valid throughout the
    // call.
    OnOutput((CLine() << "No symbols: " << message << "\n").View());
}

void StackWalker::OnOutput(std::string_view line)
{
    WriteDebugOutput(line);
}
