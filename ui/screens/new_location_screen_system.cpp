/*
 * Opens and closes the new location screen as its entity's nodes change, and works out which two
 * islands it shows. The pair comes from the selected hero's locations, the run's current location
 * and the campaign level.
 */
#include "ui/screens/new_location_screen_system.h"

#include <cstdint>
#include <string>

#include "meta/campaign_components.h"
#include "meta/campaign_location_definer.h"
#include "meta/campaign_system.h"
#include "meta/hero_selection_system.h"
#include "meta/level_components.h"
#include "platform/log.h"
#include "ui/screens/campaign_screen_components.h"
#include "ui/screens/new_location_screen.h"

namespace Brevane {

std::optional<std::pair<Backgrounds, Backgrounds>> NewLocationScreenSystem::LocationChange() {
    const auto campaign = CampaignSystem::Campaign();
    const OstrumEcs::EntityPtr hero = HeroSelectionSystem::SelectedHero();
    const auto* locations = hero ? hero->Get<CampaignComponent>() : nullptr;
    const auto* current = campaign ? campaign->GetEntity().Get<CurrentLocationComponent>() : nullptr;
    // A missing campaign also leaves current null, so the message tests the campaign first, then
    // the locations, to name the first thing absent.
    if (!current || !locations) {
        Platform::Log::Error(std::string("The new location screen has no ") +
                             (!campaign ? "campaign" : !locations ? "selected hero with locations" : "run location") +
                             ": it shows no islands");
        return std::nullopt;
    }
    const auto location = CampaignLocationDefiner::GetCampaignLocation(current->LocationNumber, nullptr, *locations);
    if (!location) return std::nullopt;
    const auto* levelComponent = campaign->GetEntity().Get<LevelComponent>();
    // A campaign without a level component counts as level 0.
    const int32_t level = levelComponent ? levelComponent->Level : 0;
    const Backgrounds oldKind = CampaignLocationDefiner::GetBackground(*location, level).value_or(Backgrounds::FOREST);
    // Looks for a stage that begins at the next level: with stages starting at 0 and 5, level 4
    // finds one and level 2 does not. The bound keeps level + 1 from overflowing.
    const Backgrounds* next = level < INT32_MAX ? location->Backgrounds.Find(level + 1) : nullptr;
    if (!next) {
        // Opened without a stage beginning: the run stays on its stage, so its island stays too.
        Platform::Log::Error("The new location screen opened at campaign level " + std::to_string(level) +
                             ", whose next battle begins no stage");
        return std::make_pair(oldKind, oldKind);
    }
    return std::make_pair(oldKind, *next);
}

void NewLocationScreenSystem::FillScreen(NewLocationScreen& screen) {
    // Without a pair the screen stays open, its images untouched and no move started.
    if (const auto change = LocationChange()) screen.PlayLocationChange(change->first, change->second);
}

void NewLocationScreenSystem::ShowScreen(ShowScreenEvent&, ScreenNode& node) {
    NewLocationScreen* screen = node.Get<NewLocationScreenComponent>().NewLocationScreen.Get();
    if (!screen) return;
    // Show comes before the fill because it wires the handler that the move's animation event
    // needs.
    screen->Show();
    FillScreen(*screen);
}

void NewLocationScreenSystem::HideScreen(OstrumEcs::NodeRemoveEvent&, ActiveScreenNode& node) {
    if (NewLocationScreen* screen = node.Get<NewLocationScreenComponent>().NewLocationScreen.Get()) screen->Hide();
}

} // namespace Brevane
