#pragma once
#include <memory>
#include <string>

#include "interfaces/api/progress_api.h"
#include "meta/game_progress_data.h"
#include "meta/progress_keys.h"

namespace Brevane {

// The local progress loader: reads the stored-progress keys once at start-up into one record, keeps
// it for its later readers and hands it to the OnLoadGameData subscribers.
//
// Stored progress that cannot be read is never handed on as a new game in silence: the store as
// loaded is first copied aside, the unreadable keys are cleared, the player is told and the game
// restarts when the message is closed. The subscribers get no record then, so nothing is restored
// from a half-read save. A settings file the store had to set aside at load is told the same way.
// A start never restarts twice for a failed load: the one after the restart goes on.
class ClientGameProgressLoader final : public IGameProgressLoader, public GameProgressSlots {
public:
    static constexpr const char* START_LINE = "//////////////////////////LOAD GAME START:";
    static constexpr const char* CATCH_LINE = "//////////////////////////LOAD GAME CATCH:";
    static constexpr const char* FAIL_LOAD_KEY = "errors.fail-load";
    // The start after that restart fails again: it goes on from the cleared store.
    static constexpr const char* FAIL_LOAD_GO_ON_KEY = "errors.fail-load-go-on";
    // The stored file is left as it was and nothing is saved over it this run.
    static constexpr const char* FAIL_LOAD_KEPT_KEY = "errors.fail-load-kept";
    // Carried by the environment into the restarted program.
    static constexpr const char* RESTARTED_MARK = "BREVANE_RESTARTED_AFTER_FAILED_LOAD";

    // Subscribes the one handler that does nothing, so raising the record without subscribers is
    // harmless.
    ClientGameProgressLoader();

    void LoadGame() override;
    std::shared_ptr<::Brevane::GameProgressData> GameProgressData() const override { return data_; }

    // What went wrong with the stored progress: the failure's message and what stands for its
    // stack trace (the key being read, or the file set aside). A store that read nothing (its file
    // set aside, and kept there) needs no copy of its own.
    struct Failure {
        std::string message;
        std::string trace;
        bool copyStoreAside = true;
    };
    // The failure path shared by reading and applying the stored progress: the two log lines, the
    // analytics report, a copy of the store as loaded (when it held anything), the saver's Clear
    // (and of a kept value that does not read), and the error overlay whose closing restarts the
    // game. True when the game restarts; false when it goes on without restarting (the caller
    // hands on the empty record): at the start after that restart, and when the stored file stays
    // where it is (it could not be set aside, or no copy of it could be kept), the store then
    // writing nothing over it.
    static bool FailLoad(const Failure& failure);

    // How many loads ran in this process (start-up runs one).
    static int LoadCount() { return loadCount_; }
    static void Reset() {
        loadCount_ = 0;
        restartedAfterFailedLoad_ = false;
    }

private:
    // Fills the record from the keys in their reading order; raises on the first key that does
    // not read, naming it.
    static void ReadInto(::Brevane::GameProgressData& data);
    static void ClearKeptKeysThatDoNotRead();

    std::shared_ptr<::Brevane::GameProgressData> data_;
    static inline int loadCount_ = 0;
    static inline bool restartedAfterFailedLoad_ = false;
};

} // namespace Brevane
