// The analysis worker against the scripted library: it follows the position,
// runs one search at a time, never floods the GUI thread, and reports forced
// wins only for the position they were asked about.
#include "FakeKumoLibrary.h"
#include "support/FakeGameWindow.h"

#include "game/AnalysisWorker.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <thread>

using namespace korvana;
using namespace korvana::gametest;
using namespace std::chrono_literals;

namespace {

class AnalysisWorkerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fake's controls are opened before the engine library is loaded, so both go through
        // the same loaded file and one shared script.
        ASSERT_NE(fake.handle, nullptr) << dlerror();
        ASSERT_TRUE(library.Load(KORVANA_FAKE_KUMO98)) << library.lastError();
    }
    void TearDown() override
    {
        // The worker is destroyed before the window's queue is drained, so the callbacks posted by
        // the worker still run before the fixture's members go away.
        worker.reset();
        window.runPending();
    }
    void make()
    {
        // Every worker callback goes through the fake window's queue, so reports and wins are only
        // recorded inside runPending or runUntil. The position check runs at that moment, against
        // the worker's current position.
        worker = std::make_unique<AnalysisWorker>(
            library, [this](std::function<void()> call) { window.postToGuiThread(std::move(call)); },
            [this](const AnalysisReport &r) {
                EXPECT_EQ(r.position, worker->position()) << "a report about an older position";
                reports.push_back(r);
            },
            [this](const ForcedWinReport &r) { wins.push_back(r); });
    }
    /// Runs posted calls until `done` holds; polls, since `done` may not wait on a post.
    bool eventually(const std::function<bool()> &done, std::chrono::milliseconds timeout = 5s)
    {
        // Each pass runs the queued posts and then sleeps 1 ms. Returns false only once the
        // deadline has passed with `done` still false.
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            window.runPending();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    int running()
    {
        // `most` covers the whole test, so any overlap since the fixture started fails here. The
        // return value is only the number running now.
        int most = 0, now = 0;
        fake.analyseCalls(&most, &now);
        EXPECT_LE(most, 1) << "two searches at once";
        return now;
    }
    std::vector<uint8_t> analysed()
    {
        // The fake copies its whole 228-byte buffer, so the vector must be that size first; it is
        // then trimmed to the count, and a count of -1 (nothing analysed) gives an empty vector.
        std::vector<uint8_t> moves(228);
        moves.resize(static_cast<size_t>(std::max(fake.analysedMoves(moves.data()), 0)));
        return moves;
    }

    FakeLibrary fake;
    Kumo98Dll library;
    FakeGameWindow window;
    std::vector<AnalysisReport> reports;
    std::vector<ForcedWinReport> wins;
    std::unique_ptr<AnalysisWorker> worker;
};

TEST_F(AnalysisWorkerTest, FollowsThePositionOneSearchAtATime)
{
    make();
    // Set while disabled, so no search starts yet.
    worker->SetPosition({112});
    EXPECT_EQ(running(), 0) << "analysis is off until switched on";
    worker->SetEnabled(true);
    // Each position extends the last one. Waiting for two reports allows the depths to be
    // compared.
    for (const std::vector<uint8_t> &moves : {std::vector<uint8_t>{112, 113}, {112, 113, 97}, {112, 113, 97, 0}}) {
        worker->SetPosition(moves);
        reports.clear();
        ASSERT_TRUE(window.runUntil([&] { return reports.size() >= 2; }));
        EXPECT_EQ(analysed(), moves);
        const AnalysisReport &r = reports.back();
        EXPECT_EQ(r.state, AnalysisReport::State::Running);
        EXPECT_GT(r.depth, reports.front().depth);
        // The fake copies its candidates into the line, so the line begins with the best
        // candidate.
        EXPECT_EQ(r.line.front(), r.candidates.front().point);
        // The fake proposes the first free points.
        EXPECT_EQ(r.candidates.front().point, moves.back() == 0 ? 1 : 0);
    }
    // Off: the search stops and nothing more is shown.
    worker->SetEnabled(false);
    // Polled rather than run until a post arrives, because the running count changes without
    // anything being posted.
    ASSERT_TRUE(eventually([&] { return running() == 0; }));
    window.runPending();
    reports.clear();
    // 60 ms is three of the fake's 20 ms report intervals, so a search still reporting would leave
    // something queued.
    std::this_thread::sleep_for(60ms);
    window.runPending();
    EXPECT_TRUE(reports.empty());
}

TEST_F(AnalysisWorkerTest, AStopForTheOldPositionNeverEndsTheNewOne)
{
    make();
    worker->SetEnabled(true);
    ASSERT_TRUE(window.runUntil([&] { return !reports.empty(); }));
    // The stop asked for the old search lands late, after that search has
    // already ended by itself at its next report.
    fake.delayNextStop(60);
    // At 20 ms per report, depth 6 is about 120 ms, which is past the 60 ms delay on the stop, so
    // the late stop fell while the new search was running.
    worker->SetPosition({112});
    reports.clear();
    ASSERT_TRUE(window.runUntil([&] { return !reports.empty() && reports.back().depth >= 6; }, 5s));
    EXPECT_EQ(reports.back().state, AnalysisReport::State::Running);
}

TEST_F(AnalysisWorkerTest, ReportsAreCoalescedWhileTheGuiThreadIsBusy)
{
    // One report per millisecond gives roughly a hundred reports during the 100 ms sleep; a single
    // pending post shows that they were merged.
    fake.reportEvery(1);
    make();
    worker->SetEnabled(true);
    // The GUI thread does not look at its queue for a while.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(window.pendingCount(), 1u);
    window.runPending();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_GT(reports[0].depth, 5) << "the newest report is shown, not the first";
}

TEST_F(AnalysisWorkerTest, PositionsThatCannotBeAnalysedFinishAtOnce)
{
    make();
    worker->SetEnabled(true);
    // The fake's move check rejects the repeat, and Analyse returns 255 before any callback, so
    // the Finished report with depth 0 comes from the worker itself.
    worker->SetPosition({112, 112}); // a repeated point: the library refuses it
    ASSERT_TRUE(window.runUntil([&] { return !reports.empty(); }));
    EXPECT_EQ(reports.back().state, AnalysisReport::State::Finished);
    EXPECT_EQ(reports.back().depth, 0);
}

TEST_F(AnalysisWorkerTest, ForcedWinAnswers)
{
    make();
    const uint8_t line[] = {3, 20, 4, 21, 5};
    struct Case {
        const char *name;
        int result, length, kind;
        size_t lineShown;
    };
    // 2 + 0x300 has a low byte of 2, which counts as a VCT. A result of 1 with an empty line gives
    // None, and 255 gives NoPosition.
    const Case cases[] = {
        {"vcf", 1, 5, ForcedWinReport::Vcf, 5},
        {"vct", 2 + 0x300, 3, ForcedWinReport::Vct, 3}, // judged by the low byte
        {"none", 0, 0, ForcedWinReport::None, 0},
        {"win without a line", 1, 0, ForcedWinReport::None, 0},
        {"bad position", 255, 0, ForcedWinReport::NoPosition, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        wins.clear();
        fake.forcedWin(c.result, line, c.length, 0);
        worker->FindForcedWin(1500);
        ASSERT_TRUE(window.runUntil([&] { return !wins.empty(); }));
        EXPECT_EQ(wins[0].kind, c.kind);
        EXPECT_EQ(wins[0].line, std::vector<uint8_t>(line, line + c.lineShown));
    }
    int timeMs = 0;
    // One call per case, and the time limit seen is the last one passed, 1500.
    EXPECT_EQ(fake.forcedWinCalls(&timeMs), 5);
    EXPECT_EQ(timeMs, 1500);
}

TEST_F(AnalysisWorkerTest, ForcedWinOfAnOldPositionIsDropped)
{
    make();
    worker->SetEnabled(true);
    const uint8_t line[] = {3, 20, 4};
    // The 10 s delay is inside the 20 s limit, so the fake is still waiting when the stop comes,
    // and it then returns 0.
    fake.forcedWin(1, line, 3, 10000);
    worker->FindForcedWin(20000);
    int timeMs = 0;
    // Waits until the fake has the call, so the position change really interrupts a running
    // forced-win search.
    ASSERT_TRUE(eventually([&] { return fake.forcedWinCalls(&timeMs) == 1; }));
    worker->SetPosition({112}); // stops the search, which then answers "none"
    reports.clear();
    ASSERT_TRUE(window.runUntil([&] { return !reports.empty(); }, 5s)) << "analysis did not resume";
    EXPECT_EQ(analysed(), std::vector<uint8_t>{112});
    EXPECT_TRUE(wins.empty());
}

TEST_F(AnalysisWorkerTest, MissingEntriesSayUnavailable)
{
    // Loading again swaps in the partial build, which lacks Thinking and the analysis entries.
    ASSERT_TRUE(library.Load(KORVANA_FAKE_KUMO98_PARTIAL));
    make();
    EXPECT_FALSE(worker->available());
    worker->SetEnabled(true);
    worker->FindForcedWin(100);
    ASSERT_TRUE(window.runUntil([&] { return !reports.empty() && !wins.empty(); }));
    EXPECT_EQ(reports[0].state, AnalysisReport::State::Unavailable);
    EXPECT_EQ(wins[0].kind, ForcedWinReport::Unavailable);
}

} // namespace
