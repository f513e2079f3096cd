#pragma once
#include <memory>

#include "app/api/progress_api.h"

namespace Brevane {

// What start-up does with a loaded record until stored progress is restored onto the entities: a
// new player's state. The daily reward flags are reset, the own hero of the default hero path is
// selected, the calendar starts afresh, and "Main" opens, the loading screen hidden 0.2 s of game
// time later. It runs only for a record that read: a load that failed tells the player instead.
class StartUpProgressApplier {
public:
    static constexpr float HIDE_LOADER_DELAY = 0.2f;
    // Subscribes Apply to the loader's record.
    static void Subscribe(IGameProgressLoader& loader);
    static void Apply(const std::shared_ptr<GameProgressData>& record);
    // Gives the first own hero whose record is the default hero path the selected marker; false
    // (logged) when there is none.
    static bool SelectDefaultHero();
    // Makes the entity "CalendarState" with a fresh state: the client time now, nothing taken, no
    // streak. A calendar state that exists already is kept.
    static void CreateFreshCalendarState();
};

} // namespace Brevane
