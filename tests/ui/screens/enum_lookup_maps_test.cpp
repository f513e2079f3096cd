/*
 * Fills four enum-keyed lookup maps by hand and reads them back through Get, with no registry or
 * scene behind them, to fix what a repeated key and an absent key answer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ui/screens/enum_lookup_maps.h"

namespace UiTest {
namespace {

using Brevane::Backgrounds;
using Brevane::DamageType;
using Brevane::UnitClass;

Platform::SpritePtr Sprite(const char* id) {
    auto s = std::make_shared<Platform::Sprite>();
    s->id = id;
    return s;
}

// Each map answers the first pair holding the key, and its fallback for a key it lacks.
TEST(EnumLookupMaps, FirstPairOfTheKeyOrTheFallback) {
    ScriptableObjects::DamageTypeColorMap colors;
    colors.fallback = Platform::Color::White();
    // FIRE stands twice, red before blue, so the red answer below shows that the earlier pair
    // wins; PURE is in no pair and gets white.
    colors.collection = {{DamageType::FIRE, {1, 0, 0, 1}}, {DamageType::HEALTH, {0, 1, 0, 1}},
                         {DamageType::FIRE, {0, 0, 1, 1}}};
    EXPECT_EQ(colors.Get(DamageType::FIRE), (Platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(colors.Get(DamageType::HEALTH), (Platform::Color{0, 1, 0, 1}));
    EXPECT_EQ(colors.Get(DamageType::PURE), Platform::Color::White());

    const auto tank = Sprite("tank"), unknown = Sprite("unknown");
    ScriptableObjects::ClassImageMap classes;
    classes.fallback = unknown;
    classes.collection = {{UnitClass::Tank, tank}, {UnitClass::Tank, Sprite("second")}};
    // Both Tank pairs hold a sprite of their own, so comparing pointers tells the first from the
    // second.
    EXPECT_EQ(classes.Get(UnitClass::Tank), tank);
    EXPECT_EQ(classes.Get(UnitClass::None), unknown);

    const auto forest = Sprite("forest");
    ScriptableObjects::BackgroundSpriteMap backgrounds;
    backgrounds.collection = {{Backgrounds::FOREST, forest}};
    EXPECT_EQ(backgrounds.Get(Backgrounds::FOREST), forest);
    // No fallback was set here, so an absent key gives null.
    EXPECT_EQ(backgrounds.Get(Backgrounds::HELL), nullptr);

    ScriptableObjects::BackgroundSceneObjectMap views;
    EXPECT_FALSE(views.Get(Backgrounds::TEMPLE));
}

} // namespace
} // namespace UiTest
