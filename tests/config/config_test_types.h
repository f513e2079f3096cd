#pragma once
// Record, template and component classes of the configuration tests, independent of the game's.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <boost/describe.hpp>

#include "config/entity_cache/entity_cache_components.h"
#include "config/records/record_class.h"
#include "config/records/single_config.h"
#include "ecs/component.h"
#include "ecs/entity.h"
#include "ecs/group.h"
#include "ecs/template.h"
#include "ecs/type_list.h"

namespace ConfigTest {

enum class Element : int32_t { Fire = 0, Water = 1, Earth = 2 };
BOOST_DESCRIBE_ENUM(Element, Fire, Water, Earth)

struct Point {
    int32_t X = 0;
    int32_t Y = 0;
};
BOOST_DESCRIBE_STRUCT(Point, (), (X, Y))

// A field of every kind the readers carry, several of them with defaults other than zero, and two
// that they must skip.
struct Everything {
    bool Flag = true;
    int32_t Count = 3;
    int64_t Big = 0;
    uint16_t Small = 0;
    float Ratio = 0.5f;
    double Precise = 0.0;
    std::string Name = "unnamed";
    Element Kind = Element::Water;
    std::optional<int32_t> Limit;
    std::optional<Point> Anchor = Point{1, 1};
    std::vector<Point> Points;
    std::vector<std::vector<std::string>> Filters;
    std::set<std::string> Tags;
    std::map<std::string, float> Weights;
    std::map<Element, int32_t> PerElement{{Element::Fire, 1}};
    std::map<int32_t, std::string> PerPercent;
    std::unordered_map<std::string, int32_t> Counts;
    std::shared_ptr<Point> Shared;
    Point Origin{2, 3};
    OstrumEcs::EntityPtr Owner;
    std::function<void()> Callback;
};
BOOST_DESCRIBE_STRUCT(Everything, (),
                      (Flag, Count, Big, Small, Ratio, Precise, Name, Kind, Limit, Anchor, Points, Filters, Tags, Weights,
                       PerElement, PerPercent, Counts, Shared, Origin, Owner, Callback))

// --- components of the test templates (ids of their own; the tests fill the ECS tables) ---

struct MarkerTestComponent : OstrumEcs::Component<MarkerTestComponent> {
    static constexpr int16_t TYPE_ID = 40;
};
BOOST_DESCRIBE_STRUCT(MarkerTestComponent, (), ())

struct HealthTestComponent : OstrumEcs::Component<HealthTestComponent> {
    static constexpr int16_t TYPE_ID = 41;
    float Health = 0.0f;
    float MaxHealth = 0.0f;
};
BOOST_DESCRIBE_STRUCT(HealthTestComponent, (), (Health, MaxHealth))

struct ArmorTestComponent : OstrumEcs::Component<ArmorTestComponent> {
    static constexpr int16_t TYPE_ID = 42;
    float Armor = 0.0f;
    Element Kind = Element::Fire;
    std::vector<std::string> Sources;
};
BOOST_DESCRIBE_STRUCT(ArmorTestComponent, (), (Armor, Kind, Sources))

// Stands for a scene object: a clone never carries it.
struct ViewTestComponent : OstrumEcs::SceneComponent<ViewTestComponent> {
    static constexpr int16_t TYPE_ID = 43;
    std::string Prefab;
};
BOOST_DESCRIBE_STRUCT(ViewTestComponent, (), (Prefab))

struct GroupTestComponent : OstrumEcs::GroupComponentOf<GroupTestComponent> {
    static constexpr int16_t TYPE_ID = 44;
    using GroupComponentOf::GroupComponentOf;
};
BOOST_DESCRIBE_STRUCT(GroupTestComponent, (), ())

inline constexpr int kComponentTypes = 530;

// --- record classes ---

struct BaseTestTemplate : OstrumEcs::TemplateOf<BaseTestTemplate, OstrumEcs::Template, MarkerTestComponent,
                                                 HealthTestComponent, ViewTestComponent, GroupTestComponent> {
    static constexpr std::string_view FULL_NAME = "ConfigTest.BaseTestTemplate";
};

// Redeclares HealthTestComponent: its own property takes the base's place.
struct ArmorTestTemplate
    : OstrumEcs::TemplateOf<ArmorTestTemplate, BaseTestTemplate, ArmorTestComponent, HealthTestComponent> {
    static constexpr std::string_view FULL_NAME = "ConfigTest.Templates.ArmorTestTemplate";
};

// A record that the entity cache keeps.
struct CachableTestTemplate : OstrumEcs::TemplateOf<CachableTestTemplate, OstrumEcs::Template,
                                                     Brevane::CachableEntityComponent, HealthTestComponent> {
    static constexpr std::string_view FULL_NAME = "ConfigTest.CachableTestTemplate";
};

struct TestSingleConfig : Kolvent::Configs::SingleConfigOf<TestSingleConfig> {
    static constexpr std::string_view FULL_NAME = "ConfigTest.TestSingleConfig";
    static constexpr std::string_view KEY = "test-single-config";
    float Factor = 1.0f;
    std::vector<std::string> Paths;
};
BOOST_DESCRIBE_STRUCT(TestSingleConfig, (), (Factor, Paths))

struct PlainRecord {
    static constexpr std::string_view FULL_NAME = "ConfigTest.PlainRecord";
    // Counts how many objects the readers made, so a test sees a record read only once (the
    // caching workers make them too).
    static inline std::atomic<int> constructed = 0;
    PlainRecord() { ++constructed; }
    Everything Values;
    std::string Note;
};
BOOST_DESCRIBE_STRUCT(PlainRecord, (), (Values, Note))

using TestRecords =
    OstrumEcs::TypeList<BaseTestTemplate, ArmorTestTemplate, CachableTestTemplate, TestSingleConfig, PlainRecord>;

inline const Kolvent::Configs::RecordTable& TestTable() { return Kolvent::Configs::RecordTableOf<TestRecords>(); }

} // namespace ConfigTest
