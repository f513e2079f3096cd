// The hero selection is stored each time one of the player's heroes is given the selected marker.
#include <memory>
#include <string>
#include <vector>

#include "interfaces/injection.h"
#include "battle/self_component.h"
#include "battle/unit_kind_markers.h"
#include "items/group_components.h"
#include "meta/hero_components.h"
#include "tests/support/recording_progress_saver.h"
#include "tests/meta/hero_levels_fixture.h"

namespace HeroLevelsTest {
namespace {

using namespace Brevane;

// Checks when the selection of a hero reaches the progress saver, by putting the marker on
// entities and reading back what a recording saver took down. SetUp puts a new recorder in the
// global injection slot once the base fixture is ready, so no test sees the paths of another.
// OwnHero builds a hero without the marker, because adding it is the step under test.
class HeroSelection : public HeroLevelsFixture {
protected:
    void SetUp() override {
        HeroLevelsFixture::SetUp();
        saver = std::make_shared<TestSupport::RecordingProgressSaver>();
        Injection::PROGRESS_SAVER = saver;
    }
    // One of the player's heroes, of the record path.
    static EntityPtr OwnHero(const std::string& path) {
        EntityPtr hero = Entity(path);
        hero->ConfigPath = path;
        hero->Add<SelfComponent>();
        hero->Add<UnitComponent>();
        hero->Add<HeroComponent>();
        hero->Add<UnitGroupComponent>();
        return hero;
    }
    const std::vector<std::string>& Saved() const { return saver->SavedHeroSelections(); }

    std::shared_ptr<TestSupport::RecordingProgressSaver> saver;
};

TEST_F(HeroSelection, EverySelectionIsStoredTheSameHeroAgainIncluded) {
    EntityPtr novice = OwnHero("heroes/novice/hero");
    EntityPtr other = OwnHero("heroes/other");
    novice->Add<SelectedComponent>();
    EXPECT_EQ(Saved(), std::vector<std::string>{"heroes/novice/hero"});

    // Taking the marker off stores nothing and putting it back stores the path again, so the list
    // grows from one entry to two and equal paths are not merged.
    novice->Remove<SelectedComponent>();
    novice->Add<SelectedComponent>();
    EXPECT_EQ(Saved(), (std::vector<std::string>{"heroes/novice/hero", "heroes/novice/hero"}));

    novice->Remove<SelectedComponent>();
    other->Add<SelectedComponent>();
    EXPECT_EQ(Saved(),
              (std::vector<std::string>{"heroes/novice/hero", "heroes/novice/hero", "heroes/other"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(HeroSelection, OnlyAnOwnHeroIsStored) {
    EntityPtr foreign = OwnHero("heroes/foreign");
    // The other components stay, so the missing SelfComponent alone keeps the path out of the
    // list.
    foreign->Remove<SelfComponent>();
    foreign->Add<SelectedComponent>();
    EXPECT_TRUE(Saved().empty());
    foreign->Add<SelfComponent>(); // given to the user: now the selected hero is its own
    EXPECT_EQ(Saved(), std::vector<std::string>{"heroes/foreign"});
}

TEST_F(HeroSelection, WithoutASaverTheSelectionIsOnlyLogged) {
    // Only the global slot is emptied. The fixture keeps its own pointer to the recorder, so
    // Saved() can still be read below.
    Injection::PROGRESS_SAVER.reset();
    Platform::ScopedLogCapture log;
    OwnHero("heroes/novice/hero")->Add<SelectedComponent>();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "not stored"));
    EXPECT_TRUE(Saved().empty());
}

} // namespace
} // namespace HeroLevelsTest
