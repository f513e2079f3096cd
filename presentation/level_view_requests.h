#pragma once
#include <cstdint>

namespace Brevane {

struct LevelUIComponent;

// What the level rules ask of the level labels: show a level on the label a user-interface
// entity holds. The rules call it and never name a view; the views answer it
// (ui/screens/level_ui.h), wired in when the registry fills its tables. Unanswered, or for an
// entity whose label is gone, it does nothing.
class LevelViewRequests {
public:
    struct Answers {
        void (*ShowLevel)(const LevelUIComponent& label, int32_t level) = nullptr;
    };

    static void ShowLevel(const LevelUIComponent& label, int32_t level) {
        if (answers_.ShowLevel) answers_.ShowLevel(label, level);
    }

    // The views give their answers once, at start-up.
    static void Answer(const Answers& answers) { answers_ = answers; }

private:
    static Answers answers_;
};

inline LevelViewRequests::Answers LevelViewRequests::answers_{};

} // namespace Brevane
