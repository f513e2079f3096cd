/*
 * Runs an operation until it reports success or its attempts are used up. StartRepeat gathers the
 * inputs into one shared record and makes the first attempt before it returns. The operation
 * answers through the two callbacks handed to it, and a failure either schedules another Attempt
 * or ends the run.
 */
#include "ecs/engine/action_attempter.h"

#include "ecs/engine/main_thread_dispatcher.h"
#include "platform/log.h"

namespace Ostrum::Utils {
namespace {
// The record comes by value so that it outlives the wait, and the attempt as a pointer because
// Attempt is private to the class.
Platform::Routine RetryAfter(std::shared_ptr<AttemptData> record, void (*attempt)(const std::shared_ptr<AttemptData>&)) {
    co_await Platform::WaitGameSeconds{record->AttemptsDelay};
    attempt(record);
}
} // namespace

void ActionAttempter::StartRepeat(int32_t attemptsCount, float attemptDelay, AttemptData::Operation action,
                                  AttemptData::Callback onSuccess, AttemptData::Callback onTotalFail,
                                  AttemptData::Callback onFail) {
    auto record = std::make_shared<AttemptData>();
    record->AttemptsCount = attemptsCount;
    record->AttemptsDelay = attemptDelay;
    record->Action = std::move(action);
    record->OnSuccess = std::move(onSuccess);
    record->OnTotalFail = std::move(onTotalFail);
    record->OnFail = std::move(onFail);
    Attempt(record);
}

void ActionAttempter::Attempt(const std::shared_ptr<AttemptData>& record) {
    if (!record->Action) return;
    auto success = [record] {
        if (record->OnSuccess) record->OnSuccess();
    };
    auto fail = [record] { Fail(record); };
    record->Action(success, fail);
}

void ActionAttempter::Fail(const std::shared_ptr<AttemptData>& record) {
    if (record->OnFail) record->OnFail();
    ++record->CurrentAttempt;
    // With a count of 3, failures raise this to 1, 2 and then 3, so the third ends in OnTotalFail;
    // a count of 0 still gets one attempt.
    if (record->CurrentAttempt < record->AttemptsCount) {
        if (!::Utils::MainThreadDispatcher::StartRoutine(RetryAfter(record, &ActionAttempter::Attempt)))
            Platform::Log::Error("A failed operation will not be retried: no MainThreadDispatcher exists");
        return;
    }
    if (record->OnTotalFail) record->OnTotalFail();
}

} // namespace Ostrum::Utils
