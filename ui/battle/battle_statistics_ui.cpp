/*
 * Turns the figures of a battle into text and puts each into its widget. Set takes them together
 * and hands the paired ones to the narrower setters, which join two values through Fill. Each text
 * ends in Write, which skips a widget that is not there, so a partly wired panel still shows the
 * rest. No figure is kept here, so a later call writes over the earlier texts.
 */
#include "ui/battle/battle_statistics_ui.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "battle/number_utils.h"
#include "presentation/number_formatter.h"

namespace Brevane {

namespace {

// Puts the two texts in the places {0} and {1} of a two-place pattern.
std::string Fill(std::string_view pattern, const std::string& first, const std::string& second) {
    // Inserted texts are not scanned again, so a value holding {1} would stay as it is. With
    // {0}/{1}, 40 and 100 the result is 40/100.
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 3, "{0}") == 0) {
            out += first;
            // Skips two of the marker's three characters; the loop's own step takes the third.
            i += 2;
        } else if (pattern.compare(i, 3, "{1}") == 0) {
            out += second;
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

void Write(const Platform::Ref<Platform::Text>& text, std::string value) {
    if (auto* t = text.Get()) t->SetText(std::move(value));
}

} // namespace

std::string BattleStatisticsUI::TimeText(float seconds) {
    // Whole milliseconds first, as a duration is kept; a negative length shows its size.
    const double ms = std::round(std::fabs(static_cast<double>(seconds)) * 1000.0);
    // The bound keeps the cast inside int64_t; an infinite or NaN length fails the test and shows
    // 00:00.
    const int64_t totalSeconds = std::isfinite(ms) && ms < 9.0e15 ? static_cast<int64_t>(ms) / 1000 : 0;
    // Hours are dropped: 3725.4 seconds give 3725 whole seconds, the 62 minutes wrap to 2, and the
    // text is 02:05.
    const int minutes = static_cast<int>((totalSeconds / 60) % 60);
    const int secs = static_cast<int>(totalSeconds % 60);
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, secs);
    return buffer;
}

void BattleStatisticsUI::Set(float time, int32_t healing, float hps, int32_t overheal, int32_t deadUnitsCount,
                             int32_t damageDealt, int32_t bossHealth, int32_t dispelledDebuffsCount,
                             int32_t debuffsCount) {
    SetTime(time);
    SetOverheal(healing, overheal);
    Write(healingText, std::to_string(healing));
    Write(hpsText, NumberFormatter::GetFloatFormat(hps));
    Write(deadUnitsCountText, std::to_string(deadUnitsCount));
    SetDamageDealt(damageDealt, bossHealth);
    SetDebuffs(dispelledDebuffsCount, debuffsCount);
}

void BattleStatisticsUI::SetTime(float time) { Write(timeText, TimeText(time)); }

void BattleStatisticsUI::SetOverheal(int32_t healing, int32_t overheal) {
    // Without healing the share is 0 rather than a division by zero; 50 overheal on 200 healing
    // gives 0.25.
    const float share = healing == 0 ? 0.0f : static_cast<float>(overheal) / static_cast<float>(healing);
    Write(overhealText, Fill(OVERHEAL_FORMAT, std::to_string(overheal), NumberFormatter::GetPercentFormat(share)));
}

void BattleStatisticsUI::SetDamageDealt(int32_t damageDealt, int32_t bossHealth) {
    Write(damageDealtText, Fill(DAMAGE_FORMAT, std::to_string(damageDealt), std::to_string(bossHealth)));
}

void BattleStatisticsUI::SetDebuffs(int32_t dispelledDebuffsCount, int32_t debuffsCount) {
    Write(debuffsCountText, Fill(DEBUFFS_FORMAT, std::to_string(dispelledDebuffsCount), std::to_string(debuffsCount)));
}

} // namespace Brevane
