/*
 * Runs submitted jobs one at a time on a thread that the first Submit starts, and holds the
 * answers they give until RunAnswers takes them. One mutex guards both queues and the two flags.
 * Jobs and answers run with it released, so either may call Answer or Submit.
 */
#include "services/cloud/slot_commit_writer.h"

#include <utility>

namespace Brevane {

SlotCommitWriter& SlotCommitWriter::Instance() {
    static SlotCommitWriter writer;
    return writer;
}

SlotCommitWriter::~SlotCommitWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // A commit under way at exit is finished, never cut off: the slot keeps the newer version.
    if (thread_.joinable()) thread_.join();
}

void SlotCommitWriter::Submit(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
}

void SlotCommitWriter::Settle() {
    std::unique_lock<std::mutex> lock(mutex_);
    // A running job has already left the queue, so busy_ must be checked as well.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

bool SlotCommitWriter::Busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return busy_ || !jobs_.empty();
}

void SlotCommitWriter::Answer(std::function<void()> answer) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Before the first Submit there is no thread, so the answer runs in the caller.
        if (!thread_.joinable() || std::this_thread::get_id() != thread_.get_id()) {
            // Given on the main thread: it runs now, outside the lock.
        } else {
            answers_.push_back(std::move(answer));
            return;
        }
    }
    if (answer) answer();
}

bool SlotCommitWriter::HasAnswers() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !answers_.empty();
}

void SlotCommitWriter::RunAnswers() {
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ready.swap(answers_);
    }
    for (auto& answer : ready)
        if (answer) answer();
}

void SlotCommitWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        // Jobs still queued when stop_ is set run first; the loop ends only on an empty queue.
        if (jobs_.empty()) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        if (job) job();
        // Frees what the job captured before busy_ falls, so Settle cannot return while it is
        // still held.
        job = nullptr;
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

} // namespace Brevane
