#pragma once
#include <string>

#include "app/entrance_scene.h"
#include "app/game_initializer.h"
#include "app/main_scene.h"

namespace Brevane {

// The game without a window, stepped frame by frame by its caller: "Entrance" and "Main" registered
// with the scene manager, start-up run with the sign-in question answered (as a guest, or with the
// platform profile), until the progress loader opens "Main". The platform's application bridge,
// settings backend and game services are the caller's to set first.
class HeadlessGame {
public:
    struct Options {
        EntranceScene::Layout entrance;
        MainScene::Layout main;
        bool platformSignIn = false;
        float frame = 1.0f / 60.0f; // real seconds per step
    };

    explicit HeadlessGame(Options options);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Registers both scenes and loads "Entrance"; its objects wake at once.
    void Start();
    // One frame of options.frame real seconds, then the sign-in answer while the question shows.
    void Step();
    // Steps until start-up has settled (main scene opened, sign-in timed out, failed) or an error
    // shows, at most maxFrames frames; true when "Main" stands.
    bool RunUntilMain(int maxFrames);

    bool IsMainOpen() const { return mainOpen_; }
    bool StartUpSettled() const;
    // Start-up's objects: the scene-bound ones (the sign-in dialog and its buttons) only until
    // "Main" replaces the scene; they read as none from then on.
    const EntranceScene::Objects& Entrance() const { return entrance_; }
    const MainScene::Objects& Main() const { return main_; }
    GameInitializer::Stage Stage() const;
    int Frames() const { return frames_; }

private:
    Options options_;
    EntranceScene::Objects entrance_;
    MainScene::Objects main_;
    bool mainOpen_ = false;
    int frames_ = 0;
};

// Follows one battle from the outside, polled once a frame: started (units on the field), ended
// (the field marked ended), unloaded (no unit active any more after the end).
class BattleWatch {
public:
    void Update();
    bool IsFighting() const { return phase_ == Phase::Fighting; }
    bool IsEnded() const { return phase_ >= Phase::Ended; }
    bool IsUnloaded() const { return phase_ == Phase::Unloaded; }

private:
    enum class Phase { Waiting, Fighting, Ended, Unloaded };
    Phase phase_ = Phase::Waiting;
};

} // namespace Brevane
