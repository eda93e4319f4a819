#pragma once

#include <atomic>

// What a long report build says about itself and how it learns that it is
// to stop. A builder sets the number of steps, advances, and calls
// checkpoint() between steps; a cancelled build ends there with
// ReportCancelled and its rows are dropped. Safe to share between the
// building thread and the window's.
class ReportProgress
{
public:
    void setTotal(int steps) { m_total.store(steps); }
    void advance(int steps = 1) { m_done.fetch_add(steps); }
    int total() const { return m_total.load(); }
    int done() const { return m_done.load(); }

    void cancel() { m_cancelled.store(true); }
    bool isCancelled() const { return m_cancelled.load(); }
    // Throws ReportCancelled when the build was cancelled.
    void checkpoint() const;

private:
    std::atomic<int> m_total{0};
    std::atomic<int> m_done{0};
    std::atomic<bool> m_cancelled{false};
};

// Thrown by ReportProgress::checkpoint() once a build was cancelled.
struct ReportCancelled
{
};
