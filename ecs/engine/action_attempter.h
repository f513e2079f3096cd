#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace Ostrum::Utils {

// One retried operation, shared by the callbacks bound to it and a pending retry routine.
struct AttemptData {
    using Callback = std::function<void()>;
    using Operation = std::function<void(Callback success, Callback fail)>;

    int32_t AttemptsCount = 1;
    float AttemptsDelay = 0.0f;
    Operation Action;
    Callback OnSuccess;
    Callback OnTotalFail;
    Callback OnFail;
    int32_t CurrentAttempt = 0;
};

// Retries operations that fail for reasons outside the game: the first attempt runs at once, each
// failure waits the delay in game time before the next, and the total-failure action runs when
// the attempts are used up.
class ActionAttempter {
public:
    void StartRepeat(int32_t attemptsCount, float attemptDelay, AttemptData::Operation action,
                     AttemptData::Callback onSuccess = {}, AttemptData::Callback onTotalFail = {},
                     AttemptData::Callback onFail = {});

private:
    static void Attempt(const std::shared_ptr<AttemptData>& record);
    static void Fail(const std::shared_ptr<AttemptData>& record);
};

} // namespace Ostrum::Utils
