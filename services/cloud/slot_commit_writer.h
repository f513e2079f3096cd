#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Brevane {

// Makes the saved-game slot's commits off the main thread, one after the other, so no frame waits
// for a slot file to reach the disk. A commit under way holds the game services: whoever calls
// them meanwhile settles the writer first. The commit's answer is handed back to the main thread
// (RunAnswers); an answer given on the main thread itself (a commit made there, or an answer the
// services held back and deliver later) runs at once, as it always did.
class SlotCommitWriter {
public:
    static SlotCommitWriter& Instance();
    ~SlotCommitWriter();

    // Runs the job on the writer's thread after the ones before it.
    void Submit(std::function<void()> job);
    // Waits until no job waits or runs.
    void Settle();
    bool Busy() const;

    // From any thread: work for the main thread.
    void Answer(std::function<void()> answer);
    bool HasAnswers() const;
    // On the main thread: the answers handed back so far, in order.
    void RunAnswers();

private:
    SlotCommitWriter() = default;
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    std::deque<std::function<void()>> answers_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace Brevane
