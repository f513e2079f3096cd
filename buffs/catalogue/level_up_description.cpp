/*
 * Builds the answer to a LEVEL_UP request from a buff's values by level. Both Answer overloads
 * look up the text entry first and leave the event untouched without one. They then take the value
 * at the level and at the next, and SetAnswer stores the first and the difference as text. The
 * overloads differ only in number type and format.
 */
#include "buffs/catalogue/level_up_description.h"

#include <limits>
#include <string>
#include <utility>

#include "meta/level_utils.h"
#include "platform/log.h"
#include "presentation/number_formatter.h"

namespace Brevane {

namespace {

// The LEVEL_UP entry's key, or none (logged) when the buff has no such entry.
const DescriptionData* LevelUpEntry(const GetDescriptionEvent& e, const OstrumEcs::Entity& buff) {
    // Tested first, so that requests of other types leave without the error logged below.
    if (e.DescriptionType != DescriptionTypes::LEVEL_UP) return nullptr;
    const DescriptionComponent* descriptions = buff.Get<DescriptionComponent>();
    if (descriptions) {
        const auto entry = descriptions->Descriptions.find(DescriptionTypes::LEVEL_UP);
        // Points into the component's own map, so it holds only while that entry stays there.
        if (entry != descriptions->Descriptions.end()) return &entry->second;
    }
    Platform::Log::Error("A LEVEL_UP description asked of " + buff.ToString() +
                         ", which has no LEVEL_UP entry");
    return nullptr;
}

int32_t NextLevel(int32_t level) {
    // The largest level stays as it is, since adding 1 would overflow; the increase then comes out
    // as 0.
    return level == std::numeric_limits<int32_t>::max() ? level : level + 1;
}

void SetAnswer(GetDescriptionEvent& e, const DescriptionData& entry, std::string current,
               std::string increase) {
    MultiLanguage::TextStateData text;
    text.TranslationKey = entry.TranslationKey;
    // The order is fixed for both overloads: the current value first, the increase second.
    text.Parameters = std::vector<MultiLanguage::TextParameter>{std::move(current), std::move(increase)};
    e.Result = {std::move(text)};
    e.IsCanceled = true;
}

} // namespace

void LevelUpDescription::Answer(GetDescriptionEvent& e, const OstrumEcs::Entity& buff,
                                const std::vector<int32_t>& values, int32_t level) {
    const DescriptionData* entry = LevelUpEntry(e, buff);
    if (!entry) return;
    // Kept in 64 bits so the difference cannot overflow. With 20 at this level and 25 at the next,
    // the parameters are "+20" and "+5".
    const int64_t current = LevelUtils::GetLeveledValue(values, level);
    const int64_t next = LevelUtils::GetLeveledValue(values, NextLevel(level));
    SetAnswer(e, *entry, NumberFormatter::Format(NumberFormatter::WHOLE_DELTA_FORMAT, current),
              NumberFormatter::Format(NumberFormatter::WHOLE_DELTA_FORMAT, next - current));
}

void LevelUpDescription::Answer(GetDescriptionEvent& e, const OstrumEcs::Entity& buff,
                                const std::vector<float>& values, int32_t level) {
    const DescriptionData* entry = LevelUpEntry(e, buff);
    if (!entry) return;
    const float current = LevelUtils::GetLeveledValue(values, level);
    // With 0.5 at this level and 1.0 here, the increase is 0.5 and both parameters read "+0.5".
    const float next = LevelUtils::GetLeveledValue(values, NextLevel(level));
    SetAnswer(e, *entry, NumberFormatter::Format(NumberFormatter::FRACTION_DELTA_FORMAT, current),
              NumberFormatter::Format(NumberFormatter::FRACTION_DELTA_FORMAT, next - current));
}

} // namespace Brevane
