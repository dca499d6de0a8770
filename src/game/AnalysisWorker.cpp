/*
 * Runs the engine library's continuous analysis and its forced-win search on one background thread
 * and hands the results to the GUI thread. The setters change moves_, enabled_ and forcedWinMs_
 * under mutex_, bump the shared position number, ask the library to stop a running search and wake
 * the thread; Run then takes one job at a time. Results pass through Shared, which posted calls
 * keep by shared_ptr, so a call that runs after the worker is gone finds alive false and does
 * nothing. Deliver keeps only the newest analysis report, and both report kinds are dropped on the
 * GUI thread once their position number is no longer current.
 */
#include "game/AnalysisWorker.h"

#include <algorithm>
#include <optional>

namespace korvana {

// What calls posted to the GUI thread still need after the worker is gone.
struct AnalysisWorker::Shared {
    // Starts at 1 while analysed_ starts at 0, so enabling finds work even before any SetPosition;
    // atomic because position() and posted calls read it without mutex_.
    std::atomic<uint64_t> position{1};
    std::mutex mutex;
    std::optional<AnalysisReport> latest; ///< newest report not yet shown
    // True from posting until the posted call empties latest; Deliver calls in between only
    // replace latest.
    bool postPending = false;
    bool alive = true; ///< GUI thread only
    Post post;
    ReportHandler onReport;
    ForcedWinHandler onForcedWin;
};

AnalysisReport AnalysisReport::from(const KumoAnalysisInfo &info, uint64_t position)
{
    AnalysisReport r;
    r.position = position;
    r.depth = info.depth;
    r.score = info.score;
    // A value of 1200 is stored as 1000, and -5 as 0.
    r.winPermille = std::clamp(info.winPermille, 0, 1000);
    r.mateIn = info.mateIn;
    r.nodes = info.nodes;
    r.elapsedMs = std::max(info.elapsedMs, 0);
    const int lineLength = std::clamp(info.pvLength, 0, static_cast<int>(sizeof info.pv));
    // The line ends at the first code of 225 or more, while the candidate loop below skips such
    // codes and goes on.
    for (int i = 0; i < lineLength && info.pv[i] < 225; ++i)
        r.line.push_back(info.pv[i]);
    const int count = std::clamp(info.candidateCount, 0, static_cast<int>(sizeof info.candidates));
    for (int i = 0; i < count; ++i)
        if (info.candidates[i] < 225)
            r.candidates.push_back({info.candidates[i], info.candidateScores[i]});
    return r;
}

AnalysisWorker::AnalysisWorker(Kumo98Dll &library, Post post, ReportHandler onReport, ForcedWinHandler onForcedWin)
    : library_(library), shared_(std::make_shared<Shared>())
{
    shared_->post = std::move(post);
    shared_->onReport = std::move(onReport);
    shared_->onForcedWin = std::move(onForcedWin);
}

AnalysisWorker::~AnalysisWorker()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // quit_ makes Stale true for every job, so OnInfo keeps asking to stop and RunAnalysis
        // drops its final report.
        quit_ = true;
        if (running_ != Job::None)
            library_.StopAnalysis();
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
    // Calls already posted may still run later; they hold shared_ and check this flag, so no
    // handler runs for a destroyed worker.
    shared_->alive = false;
}

uint64_t AnalysisWorker::position() const { return shared_->position.load(); }

bool AnalysisWorker::available() const { return library_.hasEntry("Analyse") && library_.hasEntry("StopAnalysis"); }

void AnalysisWorker::StartThread()
{
    // Started only on the first enable or forced-win request; only the destructor joins it.
    if (!thread_.joinable())
        thread_ = std::thread(&AnalysisWorker::Run, this);
}

void AnalysisWorker::SetPosition(const std::vector<uint8_t> &moves)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // An equal move list keeps its number, so the running analysis is neither stopped nor
        // restarted.
        if (moves == moves_)
            return;
        moves_ = moves;
        // A new number no longer equals analysed_, which wakes Run for a fresh analysis, and makes
        // reports already posted for the old number be dropped.
        ++shared_->position;
        forcedWinMs_ = -1; // it was for the old position
        if (running_ != Job::None)
            library_.StopAnalysis();
    }
    wake_.notify_all();
}

void AnalysisWorker::SetEnabled(bool on)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (enabled_ == on)
            return;
        enabled_ = on;
        // Switched on again: the same position is analysed afresh.
        if (on)
            analysed_ = 0;
        if (!on && running_ == Job::Analysis)
            library_.StopAnalysis();
        if (on)
            StartThread();
    }
    wake_.notify_all();
}

bool AnalysisWorker::enabled() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return enabled_;
}

void AnalysisWorker::FindForcedWin(int timeMs)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // 0 or a negative time becomes 1, keeping forcedWinMs_ >= 0 as the sign of a waiting
        // request; a second request before the thread takes it only replaces the limit.
        forcedWinMs_ = std::max(timeMs, 1);
        if (running_ == Job::Analysis)
            library_.StopAnalysis();
        // The analysis resumes on this position once the search is done.
        analysed_ = 0;
        StartThread();
    }
    wake_.notify_all();
}

bool AnalysisWorker::Stale(uint64_t position, Job job)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (quit_ || position != shared_->position.load())
        return true;
    // Analysis is also stale while a forced-win request waits, so OnInfo stops it and Run takes
    // the forced win next.
    return job == Job::Analysis && (!enabled_ || forcedWinMs_ >= 0);
}

void AnalysisWorker::Run()
{
    for (;;) {
        std::vector<uint8_t> moves;
        uint64_t position;
        Job job;
        int timeMs = 0;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // A waiting forced-win search is taken before analysis, even when analysis is off.
            wake_.wait(lock, [this] {
                return quit_ || forcedWinMs_ >= 0 || (enabled_ && analysed_ != shared_->position.load());
            });
            if (quit_)
                return;
            moves = moves_;
            position = shared_->position.load();
            if (forcedWinMs_ >= 0) {
                job = Job::ForcedWin;
                timeMs = forcedWinMs_;
                // Cleared on taking, so SetPosition's reset only cancels a waiting request; a
                // running one on an old position is discarded by Stale afterwards.
                forcedWinMs_ = -1;
            } else {
                job = Job::Analysis;
                analysed_ = position;
            }
            running_ = job;
        }
        if (job == Job::ForcedWin)
            RunForcedWin(moves, position, timeMs);
        else
            RunAnalysis(moves, position);
        std::lock_guard<std::mutex> lock(mutex_);
        running_ = Job::None;
    }
}

// Passed to the library as its `user` pointer.
struct AnalysisCall {
    AnalysisWorker *worker;
    uint64_t position;
    AnalysisReport last;
};

void AnalysisWorker::OnInfo(const KumoAnalysisInfo *info, void *user)
{
    auto *call = static_cast<AnalysisCall *>(user);
    if (!info)
        return;
    // Kept in the call so the final report carries the last numbers the library gave.
    call->last = AnalysisReport::from(*info, call->position);
    call->worker->Deliver(call->last);
    // A stop asked just before the library started its search may have been
    // missed; the library calls back at least every 250 ms, so ask again.
    if (call->worker->Stale(call->position, Job::Analysis))
        call->worker->library_.StopAnalysis();
}

void AnalysisWorker::RunAnalysis(const std::vector<uint8_t> &moves, uint64_t position)
{
    AnalysisCall call{this, position, {}};
    // Without any callback, the final report still carries the right position number.
    call.last.position = position;
    if (Stale(position, Job::Analysis))
        return;
    const int result =
        library_.Analyse(static_cast<int>(moves.size()), moves.data(), 0, &AnalysisWorker::OnInfo, &call);
    AnalysisReport last = call.last;
    // Finished is delivered only while the position is current and analysis still wanted;
    // Unavailable always, though the GUI side still drops it for an old position.
    last.state =
        result == Kumo98Dll::Unavailable ? AnalysisReport::State::Unavailable : AnalysisReport::State::Finished;
    // A search cut short for a newer position has nothing final to say.
    if (!Stale(position, Job::Analysis) || result == Kumo98Dll::Unavailable)
        Deliver(std::move(last));
}

void AnalysisWorker::RunForcedWin(const std::vector<uint8_t> &moves, uint64_t position, int timeMs)
{
    uint8_t line[225] = {};
    int length = 0;
    const int result = library_.FindForcedWin(static_cast<int>(moves.size()), moves.data(), timeMs, line, 225, length);
    ForcedWinReport report;
    report.position = position;
    if (result == Kumo98Dll::Unavailable) {
        report.kind = ForcedWinReport::Unavailable;
    } else {
        // Only the low byte decides: 0x102 gives 2, Vct; 0 gives None; any other value but 1 gives
        // NoPosition.
        const int kind = result & 0xff;
        report.kind = kind == ForcedWinReport::Vcf || kind == ForcedWinReport::Vct ? kind
                      : kind == 0                                                  ? ForcedWinReport::None
                                                                                   : ForcedWinReport::NoPosition;
        if (report.kind == ForcedWinReport::Vcf || report.kind == ForcedWinReport::Vct) {
            length = std::clamp(length, 0, 225);
            for (int i = 0; i < length && line[i] < 225; ++i)
                report.line.push_back(line[i]);
            // A win without a line cannot be shown.
            if (report.line.empty())
                report.kind = ForcedWinReport::None;
        }
    }
    // Unlike analysis, a forced-win answer is not dropped for enabled_ being off, only for quit or
    // a new position.
    if (Stale(position, Job::ForcedWin))
        return;
    std::shared_ptr<Shared> shared = shared_;
    shared->post([shared, report] {
        // Checked again on the GUI thread, since the position may change between posting and
        // running.
        if (shared->alive && report.position == shared->position.load() && shared->onForcedWin)
            shared->onForcedWin(report);
    });
}

void AnalysisWorker::Deliver(AnalysisReport report)
{
    std::shared_ptr<Shared> shared = shared_;
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        // Replaces any report not yet shown.
        shared->latest = std::move(report);
        if (shared->postPending)
            return; // the call already posted shows the newest
        shared->postPending = true;
    }
    shared->post([shared] {
        std::optional<AnalysisReport> r;
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            // Emptying latest and clearing postPending under one lock means any later Deliver
            // posts a new call.
            r.swap(shared->latest);
            shared->postPending = false;
        }
        if (r && shared->alive && r->position == shared->position.load() && shared->onReport)
            shared->onReport(*r);
    });
}

} // namespace korvana
