/*
 * Opens the test engine library with dlopen and looks up each FakeKumo* control as a typed
 * function pointer, so a test can script answers, slow the engine down and read back what the
 * engine entries were given. If dlopen fails, the constructor returns with `handle` and every
 * pointer left null, and the fixture's SetUp asserts on `handle`. The object owns the handle and
 * closes it in the destructor.
 */
#pragma once
// The test engine library's controls, reached with dlopen on the same file
// Kumo98Dll loads, so both see one script. Resets the script on construction.

#include <dlfcn.h>

#include <cstdint>

namespace korvana::gametest {

struct FakeLibrary {
    void *handle = nullptr;
    void (*reset)() = nullptr;
    // Arguments are entry, result, out1, out2 and delay in milliseconds; the answer is appended to
    // that entry's queue and used once.
    void (*queue)(int, int, int, int, int) = nullptr;
    int (*calls)(int) = nullptr;
    // Copies the fake's whole 228-byte move buffer, so `out` must hold at least 228 bytes; returns
    // the move count, or -1 if no Thinking call came.
    int (*lastMoves)(uint8_t *) = nullptr;
    int (*lastProposals)() = nullptr;
    // Analysis controls.
    void (*reportEvery)(int) = nullptr;
    // Returns the total Analyse calls and writes the most that ran at once and how many run now.
    int (*analyseCalls)(int *, int *) = nullptr;
    int (*analysedMoves)(uint8_t *) = nullptr;
    // Result, line, line length and delay in milliseconds for the next FindForcedWin; the line is
    // copied, so the caller's array may go out of scope.
    void (*forcedWin)(int, const uint8_t *, int, int) = nullptr;
    int (*forcedWinCalls)(int *) = nullptr;
    int (*moveTime)() = nullptr;
    // The delay applies to one StopAnalysis only, since the fake swaps it back to zero.
    void (*delayNextStop)(int) = nullptr;

    FakeLibrary()
    {
        handle = dlopen(KORVANA_FAKE_KUMO98, RTLD_NOW);
        if (!handle)
            return;
        reset = reinterpret_cast<void (*)()>(dlsym(handle, "FakeKumoReset"));
        queue = reinterpret_cast<void (*)(int, int, int, int, int)>(dlsym(handle, "FakeKumoQueue"));
        calls = reinterpret_cast<int (*)(int)>(dlsym(handle, "FakeKumoCalls"));
        lastMoves = reinterpret_cast<int (*)(uint8_t *)>(dlsym(handle, "FakeKumoLastMoves"));
        lastProposals = reinterpret_cast<int (*)()>(dlsym(handle, "FakeKumoLastProposals"));
        reportEvery = reinterpret_cast<void (*)(int)>(dlsym(handle, "FakeKumoReportEvery"));
        analyseCalls = reinterpret_cast<int (*)(int *, int *)>(dlsym(handle, "FakeKumoAnalyseCalls"));
        analysedMoves = reinterpret_cast<int (*)(uint8_t *)>(dlsym(handle, "FakeKumoAnalysedMoves"));
        forcedWin = reinterpret_cast<void (*)(int, const uint8_t *, int, int)>(dlsym(handle, "FakeKumoForcedWin"));
        forcedWinCalls = reinterpret_cast<int (*)(int *)>(dlsym(handle, "FakeKumoForcedWinCalls"));
        moveTime = reinterpret_cast<int (*)()>(dlsym(handle, "FakeKumoMoveTime"));
        delayNextStop = reinterpret_cast<void (*)(int)>(dlsym(handle, "FakeKumoDelayNextStop"));
        // Clears the entry scripts and call counts, then the analysis counters, limits and
        // forced-win setup, so state left by an earlier fixture does not carry over. The analysis
        // reset is called once and not kept.
        reset();
        reinterpret_cast<void (*)()>(dlsym(handle, "FakeKumoResetAnalysis"))();
    }
    ~FakeLibrary()
    {
        if (handle)
            dlclose(handle);
    }
    // Not copyable, so the handle is closed only once.
    FakeLibrary(const FakeLibrary &) = delete;
    FakeLibrary &operator=(const FakeLibrary &) = delete;

    /// The entries, as the script numbers them.
    enum Entry { Thinking, WhichRemove, ShowTwo, WhichColor, Opening, About };
};

} // namespace korvana::gametest
