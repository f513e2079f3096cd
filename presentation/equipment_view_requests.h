#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "items/item_types.h"
#include "presentation/equipment_slot_data.h"

namespace Brevane {

struct EquipmentScreenControllerComponent;

// The hero the hero screen shows: its configuration path and market order.
struct EquipmentShownHero {
    std::string HeroPath;
    int32_t Order = 0;
};

// What the equipment rules ask of the hero screen. The rules call these and never name a view;
// the view answers them (ui/equipment/equipment_view_answers.h), wired in when the registry fills
// its tables. Unanswered, or for a component whose view is gone, they do nothing.
class EquipmentViewRequests {
public:
    struct Answers {
        void (*Show)(const EquipmentScreenControllerComponent& screen) = nullptr;
        void (*Hide)(const EquipmentScreenControllerComponent& screen) = nullptr;
        void (*Fill)(const EquipmentScreenControllerComponent& screen,
                     const EquipmentScreenData& data) = nullptr;
        std::optional<EquipmentShownHero> (*ShownHero)(const EquipmentScreenControllerComponent& screen) =
            nullptr;
        void (*UpdateBadge)(const EquipmentScreenControllerComponent& screen, EquipmentSlotType type,
                            int32_t delta) = nullptr;
        void (*SetBadge)(const EquipmentScreenControllerComponent& screen, EquipmentSlotType type,
                         int32_t value) = nullptr;
    };

    static void Show(const EquipmentScreenControllerComponent& screen) {
        if (answers_.Show) answers_.Show(screen);
    }
    static void Hide(const EquipmentScreenControllerComponent& screen) {
        if (answers_.Hide) answers_.Hide(screen);
    }
    static void Fill(const EquipmentScreenControllerComponent& screen, const EquipmentScreenData& data) {
        if (answers_.Fill) answers_.Fill(screen, data);
    }
    // The hero of the last fill; none before the first.
    static std::optional<EquipmentShownHero> ShownHero(const EquipmentScreenControllerComponent& screen) {
        return answers_.ShownHero ? answers_.ShownHero(screen) : std::nullopt;
    }
    // Adds the delta to the badge of every slot view of the type.
    static void UpdateBadge(const EquipmentScreenControllerComponent& screen, EquipmentSlotType type,
                            int32_t delta) {
        if (answers_.UpdateBadge) answers_.UpdateBadge(screen, type, delta);
    }
    // Sets the badge of every slot view of the type.
    static void SetBadge(const EquipmentScreenControllerComponent& screen, EquipmentSlotType type,
                         int32_t value) {
        if (answers_.SetBadge) answers_.SetBadge(screen, type, value);
    }

    // The view gives its answers once, at start-up.
    static void Answer(const Answers& answers) { answers_ = answers; }

private:
    static Answers answers_;
};

inline EquipmentViewRequests::Answers EquipmentViewRequests::answers_{};

} // namespace Brevane
