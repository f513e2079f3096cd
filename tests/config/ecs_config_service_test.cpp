/*
 * Checks how the config service turns a template record into entities and how the entity cache
 * shares them. ReadEntity gives an unregistered prototype, and CreateEntity and FillTemplateClone
 * clone its components into registered entities. The cache calls hand back an entity made before,
 * for a cachable record or a component that keeps it, as long as that entity is still registered.
 * Each test calls MakeService first, since the cache calls are not given a service themselves.
 */
#include <vector>

#include "tests/config/config_service_fixture.h"

namespace ConfigTest {
namespace {

using Kolvent::Configs::ConfigError;
using OstrumEcs::EntityCacheSystem;
using OstrumEcs::EntityPtr;

// Keeps the order in which the entity holds its components, so comparing the result with a vector
// checks order and absence as well as presence.
std::vector<int16_t> IdsOf(const EntityPtr& entity) {
    std::vector<int16_t> ids;
    for (const auto& c : entity->GetAllComponents()) ids.push_back(c->TypeId());
    return ids;
}

// ReadEntity must leave the ECS untouched: the prototype has no id, no name and no node, and it
// points to the very components of the template object. A change made through the prototype would
// show in the template too, so entities meant to change come from CreateEntity.
TEST_F(ConfigServiceFixture, APrototypeIsAnUnregisteredEntityHoldingTheTemplatesOwnComponents) {
    auto* service = MakeService();
    EntityPtr prototype = service->ReadEntity("units/tutor-fighter/unit");
    EXPECT_FALSE(prototype->IsRegistered());
    EXPECT_EQ(prototype->Id(), 0u);
    EXPECT_FALSE(prototype->Name);
    EXPECT_EQ(prototype->ConfigPath, "units/tutor-fighter/unit");
    EXPECT_EQ(OstrumEcs::Ecs::EntitiesWithNode(0).Size(), 1u); // the stub alone: no node was built
    // Property order: the record class's own properties, then its base's; the redeclared one once.
    EXPECT_EQ(IdsOf(prototype), (std::vector<int16_t>{ArmorTestComponent::TYPE_ID, HealthTestComponent::TYPE_ID,
                                                      MarkerTestComponent::TYPE_ID, ViewTestComponent::TYPE_ID,
                                                      GroupTestComponent::TYPE_ID}));
    auto tmpl = service->GetConfig<ArmorTestTemplate>("units/tutor-fighter/unit");
    EXPECT_EQ(prototype->Get<ArmorTestComponent>(), tmpl->Get<ArmorTestComponent>()); // shared, not copied
    EXPECT_EQ(service->ReadEntity("units/tutor-fighter/unit"), prototype);
}

// Reading the record through GetConfig builds its prototype along the way, so the later ReadEntity
// finds it ready and the cached count stays as it was.
TEST_F(ConfigServiceFixture, ARecordReadFirstAsItsTemplateHasItsPrototypeAlready) {
    auto* service = MakeService();
    auto tmpl = service->GetConfig<BaseTestTemplate>("marker-only");
    EXPECT_TRUE(service->HasPrototype("marker-only"));
    const std::size_t cached = service->CachedCount();
    EntityPtr prototype = service->ReadEntity("marker-only");
    EXPECT_EQ(IdsOf(prototype), (std::vector<int16_t>{MarkerTestComponent::TYPE_ID}));
    EXPECT_EQ(prototype->Get<MarkerTestComponent>(), tmpl->Get<MarkerTestComponent>());
    EXPECT_EQ(service->CachedCount(), cached);
    EXPECT_THROW(service->ReadEntity("plain/second"), ConfigError);      // no template
    EXPECT_THROW(service->ReadEntity("plain/everything"), ConfigError);  // no template, not read yet
    EXPECT_THROW(service->CreateEntity("no/such/record"), ConfigError);
}

TEST_F(ConfigServiceFixture, CreateEntityClonesThePrototypeIntoDistinctRegisteredEntities) {
    auto* service = MakeService();
    EntityPtr a = service->CreateEntity("units/tutor-fighter/unit");
    EntityPtr b = service->CreateEntity("units/tutor-fighter/unit");
    for (const auto& e : {a, b}) {
        EXPECT_TRUE(e->IsRegistered());
        EXPECT_EQ(e->ConfigPath, "units/tutor-fighter/unit");
        // A scene object is never carried into a clone; the empty property gives no component.
        EXPECT_EQ(IdsOf(e), (std::vector<int16_t>{ArmorTestComponent::TYPE_ID, HealthTestComponent::TYPE_ID,
                                                  MarkerTestComponent::TYPE_ID, GroupTestComponent::TYPE_ID}));
    }
    EXPECT_NE(a->Id(), b->Id());
    EXPECT_NE(a->Get<ArmorTestComponent>(), b->Get<ArmorTestComponent>());
    EXPECT_EQ(a->Get<ArmorTestComponent>()->Sources, b->Get<ArmorTestComponent>()->Sources);
    EXPECT_FLOAT_EQ(b->Get<HealthTestComponent>()->Health, 300.0f);
    // Each clone owns a group of its own.
    EXPECT_NE(a->Get<GroupTestComponent>()->GroupId, b->Get<GroupTestComponent>()->GroupId);
}

// The target keeps its own component object, and the missing ones are appended in prototype order.
// HealthTestComponent comes first here because it was there before the call; ViewTestComponent, a
// scene component, is left behind as in a full clone.
TEST_F(ConfigServiceFixture, FillTemplateCloneAddsOnlyTheComponentsTheEntityLacks) {
    auto* service = MakeService();
    EntityPtr entity = OstrumEcs::Ecs::CreateEntity("target");
    auto own = entity->Add<HealthTestComponent>();
    own->Health = 1.0f;
    service->FillTemplateClone(entity, "units/tutor-fighter/unit");
    EXPECT_EQ(IdsOf(entity), (std::vector<int16_t>{HealthTestComponent::TYPE_ID, ArmorTestComponent::TYPE_ID,
                                                   MarkerTestComponent::TYPE_ID, GroupTestComponent::TYPE_ID}));
    EXPECT_EQ(entity->Get<HealthTestComponent>(), own.get());
    // Added components are clones, so a later change to the target cannot reach the shared
    // prototype.
    EXPECT_NE(entity->Get<ArmorTestComponent>(), service->ReadEntity("units/tutor-fighter/unit")->Get<ArmorTestComponent>());
    EXPECT_EQ(entity->Name, "target");
}

// --- the entity cache ---

TEST_F(ConfigServiceFixture, TheCacheSharesOneEntityOfACachableRecord) {
    // The returned service is not needed, but the call is: the lines below reach the service
    // without being given it.
    MakeService();
    EXPECT_EQ(OstrumEcs::Ecs::FirstNode<EntityCacheSystem::CacheNode>(), nullptr);
    EntityPtr first = EntityCacheSystem::GetFromCacheOrCreate("cache/cachable");
    auto storageNode = OstrumEcs::Ecs::FirstNode<EntityCacheSystem::CacheNode>();
    ASSERT_TRUE(storageNode);
    EXPECT_EQ(storageNode->GetEntity().Name, "EntityCacheStorage");
    EXPECT_EQ(EntityCacheSystem::GetFromCacheOrCreate("cache/cachable"), first);
    EXPECT_EQ(OstrumEcs::Ecs::NodesOf<EntityCacheSystem::CacheNode>().size(), 1u);

    // A cachable entity made elsewhere is filed while it is cloned and replaces the one before.
    EntityPtr made = OstrumEcs::EcsConfigService::Current().CreateEntity("cache/cachable");
    // From here on the path leads to the later entity, so first is no longer what callers get.
    EXPECT_EQ(EntityCacheSystem::GetFromCacheOrCreate("cache/cachable"), made);
    EXPECT_EQ(EntityCacheSystem::GetStorageOrCreateNew()->Cache->at("cache/cachable"), made);
}

// Holding a pointer keeps an entity object alive after RemoveEntity, so a lookup must go by
// registration rather than by a pointer that is not null. The replacement is then cached in turn.
TEST_F(ConfigServiceFixture, AnEntityRemovedElsewhereIsNeverHandedOutAgain) {
    MakeService();
    EntityPtr first = EntityCacheSystem::GetFromCacheOrCreate("cache/cachable");
    OstrumEcs::Ecs::RemoveEntity(first);
    ASSERT_FALSE(first->IsRegistered());
    EntityPtr second = EntityCacheSystem::GetFromCacheOrCreate("cache/cachable");
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->IsRegistered());
    EXPECT_EQ(EntityCacheSystem::GetFromCacheOrCreate("cache/cachable"), second);

    EntityPtr plain = EntityCacheSystem::GetFromCacheOrCreate("cache/plain");
    OstrumEcs::Ecs::RemoveEntity(plain);
    EXPECT_TRUE(EntityCacheSystem::GetFromCacheOrCreate("cache/plain")->IsRegistered());
}

TEST_F(ConfigServiceFixture, ARecordWithoutTheMarkerGivesANewEntityEveryCall) {
    MakeService();
    // The storage is an entity too, so it is made before the count is taken; otherwise it could be
    // counted with the three below and spoil the sum of before + 3.
    auto storage = EntityCacheSystem::GetStorageOrCreateNew();
    const std::size_t before = OstrumEcs::Ecs::EntitiesCount();
    std::vector<EntityPtr> made;
    for (int i = 0; i < 3; ++i) made.push_back(EntityCacheSystem::GetFromCacheOrCreate("cache/plain"));
    EXPECT_NE(made[0], made[1]);
    EXPECT_NE(made[1], made[2]);
    EXPECT_NE(made[0], made[2]);
    EXPECT_EQ(OstrumEcs::Ecs::EntitiesCount(), before + 3);
    EXPECT_FALSE(storage->Cache && storage->Cache->count("cache/plain")) << "nothing filed under the path";
}

// GetPath names the record to make, and Cache returns a reference, so GetNewOrCached can store the
// entity in the component itself.
struct AuxComponent : OstrumEcs::ICachable {
    std::string Path = "cache/plain";
    EntityPtr Entity;
    std::string GetPath() const override { return Path; }
    EntityPtr& Cache() override { return Entity; }
};

// The entity is kept per component, not per path: component and other name the same record yet get
// two entities. After a removal the stored entity is no longer registered, and the next call must
// make a new one.
TEST_F(ConfigServiceFixture, GetNewOrCachedMakesAComponentsEntityOnce) {
    MakeService();
    AuxComponent component;
    EntityPtr made = OstrumEcs::EntityCacheUtil::GetNewOrCached(component);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->ConfigPath, "cache/plain");
    EXPECT_EQ(OstrumEcs::EntityCacheUtil::GetNewOrCached(component), made);
    AuxComponent other;
    EXPECT_NE(OstrumEcs::EntityCacheUtil::GetNewOrCached(other), made);
    OstrumEcs::Ecs::RemoveEntity(made);
    EntityPtr again = OstrumEcs::EntityCacheUtil::GetNewOrCached(component);
    EXPECT_NE(again, made);
    EXPECT_TRUE(again->IsRegistered());
}

} // namespace
} // namespace ConfigTest
