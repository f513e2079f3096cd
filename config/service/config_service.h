#pragma once
// The configuration service: the packed records turned back into their objects, each once per
// process, either when a reader first asks for it (GetConfig) or by the background caching routine
// (one record per frame, started by Init). Readers share the objects and never change them.
//
//     auto skill = service.GetConfig<Brevane::SkillTemplate>("heroes/priest/skills/heal/skill");
//     auto config = Brevane::OverhealConfig::INSTANCE(); // singleton classes, see single_config.h
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "config/records/record_class.h"
#include "config/storage/config_storage.h"
#include "ecs/type_name.h"
#include "platform/routine.h"
#include "platform/scene_object.h"

namespace Kolvent::Configs {

class RecordParseAhead;

class IConfigService {
public:
    virtual ~IConfigService() = default;

    // Loads the storage and starts the background caching (once, at start-up).
    virtual void Init() = 0;

    // The record object of the key as the class `type`. Raises ConfigError for a key the storage
    // does not hold (nothing is cached) or a record that is not of that class (a record not read
    // before stays unread).
    virtual ConfigObject GetConfigObject(std::string_view key, std::type_index type, std::string_view typeName) = 0;

    template <class T>
    std::shared_ptr<const T> GetConfig(std::string_view key) {
        return GetConfigObject(key, std::type_index(typeid(T)), OstrumEcs::detail::TypeNameOf<T>()).template As<T>();
    }
};

// The base configuration service, a behaviour on a scene object of the start-up scene; its caching
// routine runs on that object.
class BinaryConfigService : public Platform::Behaviour, public IConfigService {
public:
    // Where the game looks for the pack in its shipped content folder.
    static constexpr std::string_view DEFAULT_PACK_PATH = "config.pack";

    BinaryConfigService();
    BinaryConfigService(const BinaryConfigService& other);
    ~BinaryConfigService() override;

    // The packed storage and the table of record classes (the game's unless told otherwise).
    void SetStorage(std::shared_ptr<const CompileTimeConfigsStorage> storage) { storage_ = std::move(storage); }
    void SetRecordTable(const RecordTable& table) { table_ = &table; }
    // Reads the storage from a pack in the shipped content folder; false, with the reason in the
    // engine log, when it cannot be read (the service then holds no records).
    bool LoadShippedPack(const std::string& relativePath = std::string(DEFAULT_PACK_PATH));

    // Makes this the service that singleton accessors and the entity cache read through, takes the
    // storage's records and starts the caching routine unless one was started before.
    void Init() override;
    ConfigObject GetConfigObject(std::string_view key, std::type_index type, std::string_view typeName) override;

    bool HoldsKey(std::string_view key) const { return rawConfigs_.count(key) != 0; }
    bool IsCached(std::string_view key) const { return deserializedCache_.count(key) != 0; }
    std::size_t CachedCount() const { return deserializedCache_.size(); }
    std::size_t QueuedCount() const { return cachingQueue_.size(); }
    bool IsCachingRoutineRunning() const { return cachingRoutine_ && IsRoutineRunning(*cachingRoutine_); }
    // How many records the caching workers have read ahead and not yet handed over.
    std::size_t ReadAheadCount() const;

protected:
    // Turns one packed record into its object, files it under the key and, for a singleton
    // record, hands it to its class. Every first read of a record goes through here.
    virtual ConfigObject CacheConfigData(const std::string& key, const ConfigFileByteData& packedRecord);
    // Reads the key now as the class `type` (none: whatever its class is).
    ConfigObject DeserializeToCache(std::string_view key, std::optional<std::type_index> type,
                                    std::string_view typeName);

private:
    Platform::Routine CachingRoutine();
    const RecordClass& ClassOf(const std::string& key, const ConfigFileByteData& packedRecord) const;

    const RecordTable* table_ = nullptr;
    std::shared_ptr<const CompileTimeConfigsStorage> storage_;
    std::map<std::string, ConfigFileByteData, std::less<>> rawConfigs_;
    std::map<std::string, ConfigObject, std::less<>> deserializedCache_;
    std::deque<std::string> cachingQueue_;
    std::optional<Platform::RoutineHandle> cachingRoutine_;
    // While the routine runs: the records it comes to next, read off the main thread.
    std::unique_ptr<RecordParseAhead> parseAhead_;
};

// The service that code without a service slot of its own reads through: singleton accessors and
// the entity cache. Set by Init; cleared when that service goes.
class ConfigServices {
public:
    static BinaryConfigService* Current();
    static void SetCurrent(BinaryConfigService* service);
    static void Reset();
};

} // namespace Kolvent::Configs
