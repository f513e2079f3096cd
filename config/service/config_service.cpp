/*
 * Turns packed records into shared objects, on request or one per frame in the background. Init
 * copies the storage's records into a map by key and a queue of keys; the routine and
 * GetConfigObject both go on to DeserializeToCache, which calls the virtual CacheConfigData to
 * make, file and return the object. The parse-ahead workers feed that last step with objects or
 * trees and never touch the maps, which carry no lock and belong to the main thread. Storage and
 * record table have to be set before Init, which takes the records from the one and looks classes
 * up in the other.
 */
#include "config/service/config_service.h"

#include "config/reflection/finite_numbers.h"
#include "config/reflection/yaml_reader.h"
#include "config/records/game_record_table.h"
#include "config/service/record_parse_ahead.h"
#include "platform/files.h"
#include "platform/log.h"

namespace Kolvent::Configs {

namespace {
// A function-local static exists from its first use, so static initialisers elsewhere may ask for
// the slot in any order. It returns a reference so that the setters can write through it; the slot
// does not own the service.
BinaryConfigService*& CurrentSlot() {
    static BinaryConfigService* current = nullptr;
    return current;
}
} // namespace

BinaryConfigService* ConfigServices::Current() { return CurrentSlot(); }
void ConfigServices::SetCurrent(BinaryConfigService* service) { CurrentSlot() = service; }
void ConfigServices::Reset() { CurrentSlot() = nullptr; }

ConfigObject ReadThroughCurrentService(std::string_view key, std::type_index type, std::string_view typeName) {
    BinaryConfigService* service = ConfigServices::Current();
    if (!service) throw ConfigError("no configuration service to read \"" + std::string(key) + "\" through");
    return service->GetConfigObject(key, type, typeName);
}

BinaryConfigService::BinaryConfigService() : table_(&GameRecordTable()) {}

// A copy (a scene template instantiated) shares the records read so far but runs no routine yet.
BinaryConfigService::BinaryConfigService(const BinaryConfigService& other)
    : Platform::Behaviour(other),
      table_(other.table_),
      storage_(other.storage_),
      rawConfigs_(other.rawConfigs_),
      deserializedCache_(other.deserializedCache_),
      cachingQueue_(other.cachingQueue_) {}

// The comparison matters for copies and replaced services: one of those may be destroyed while
// another service is current, and the slot must then stay as it is.
BinaryConfigService::~BinaryConfigService() {
    if (ConfigServices::Current() == this) ConfigServices::Reset();
}

bool BinaryConfigService::LoadShippedPack(const std::string& relativePath) {
    auto bytes = Platform::ShippedFiles::ReadAllText(relativePath);
    if (!bytes) {
        Platform::Log::Error("The configuration pack \"" + relativePath + "\" cannot be read");
        // A failed load replaces an earlier storage with an empty one, not with null, so a
        // following Init takes no records and does not report missing storage.
        storage_ = std::make_shared<CompileTimeConfigsStorage>();
        return false;
    }
    // Loaded into a local first: storage_ points to const, and a pack that fails halfway must not
    // become visible.
    auto storage = std::make_shared<CompileTimeConfigsStorage>();
    try {
        storage->Load(*bytes);
    } catch (const ConfigError& e) {
        Platform::Log::Error("\"" + relativePath + "\": " + e.what());
        storage_ = std::make_shared<CompileTimeConfigsStorage>();
        return false;
    }
    storage_ = std::move(storage);
    return true;
}

// May be called again: the raw records and the queue are rebuilt, while objects already cached
// stay and keep being handed out.
void BinaryConfigService::Init() {
    // Comes before StartRoutine, which runs the routine's first step at once; code reached from
    // there already finds this service in the slot.
    ConfigServices::SetCurrent(this);
    // Destroying the old workers joins them, so this can wait for a record they are in the middle
    // of.
    parseAhead_.reset();
    rawConfigs_.clear();
    cachingQueue_.clear();
    if (!storage_) Platform::Log::Error("The configuration service has no storage: it holds no records");
    std::vector<RecordParseAhead::Record> records;
    if (storage_) {
        for (const auto& config : storage_->GetConfigs()) {
            // For a repeated key the later record wins; the key is then queued twice, and the
            // routine drops the second entry once the first is cached.
            rawConfigs_.insert_or_assign(config.Key, config.Value);
            cachingQueue_.push_back(config.Key);
            if (IsCached(config.Key)) continue;
            // A record of an unknown class fails before its text is read: the workers leave it.
            const RecordClass* cls = table_ ? table_->Find(config.Value.ConfigData.TargetTypeFullName) : nullptr;
            // Key and text are copied, so the workers do not depend on storage_ staying the same.
            if (cls) records.push_back({config.Key, config.Value.Object, cls->Read});
        }
    }
    // Started before the routine: its first step, run inside StartRoutine, may already find an
    // object. The workers may read the whole queue ahead (the start-up and the menus give them the
    // time; the objects are the cache's anyway) but hold only a few trees at a time.
    if (!records.empty() && CanRunRoutines()) parseAhead_ = std::make_unique<RecordParseAhead>(std::move(records), 2, 8);
    // The handle is kept after the routine ends, so a later Init starts no second one. A routine
    // still running simply goes on with the new queue.
    if (!cachingRoutine_) cachingRoutine_ = StartRoutine(CachingRoutine());
    // Without a running routine nothing would work through the results in order, so the workers go
    // and readers parse for themselves.
    if (!IsCachingRoutineRunning()) parseAhead_.reset();
}

std::size_t BinaryConfigService::ReadAheadCount() const { return parseAhead_ ? parseAhead_->ReadyCount() : 0; }

// Caches at most one record per frame. With a, b and c queued and b cached by a reader, the first
// step reads a, the next drops b and reads c, and the third finds the queue empty and ends.
Platform::Routine BinaryConfigService::CachingRoutine() {
    while (true) {
        // Records read earlier are dropped without waiting a frame.
        while (!cachingQueue_.empty() && IsCached(cachingQueue_.front())) cachingQueue_.pop_front();
        if (cachingQueue_.empty()) {
            parseAhead_.reset();
            co_return;
        }
        // Taken off the queue before the read, so a record that throws is not tried again on each
        // frame.
        const std::string key = std::move(cachingQueue_.front());
        cachingQueue_.pop_front();
        try {
            DeserializeToCache(key, std::nullopt, {});
        } catch (const std::exception& e) {
            // One unreadable record must not keep the others from being cached; a reader that asks
            // for it gets the error itself.
            Platform::Log::Error(std::string("Caching configuration records: ") + e.what());
        }
        co_await Platform::NextFrame{};
    }
}

ConfigObject BinaryConfigService::GetConfigObject(std::string_view key, std::type_index type,
                                                  std::string_view typeName) {
    auto cached = deserializedCache_.find(key);
    if (cached != deserializedCache_.end()) {
        // The class is checked on cached objects too, since the routine files records without any
        // expected type.
        if (!cached->second.Class->IsA(type))
            throw ConfigError("the record \"" + std::string(key) + "\" is a " + std::string(cached->second.Class->FullName) +
                              ", not a " + std::string(typeName));
        return cached->second;
    }
    return DeserializeToCache(key, type, typeName);
}

const RecordClass& BinaryConfigService::ClassOf(const std::string& key, const ConfigFileByteData& packedRecord) const {
    const RecordClass* cls = table_ ? table_->Find(packedRecord.ConfigData.TargetTypeFullName) : nullptr;
    if (!cls)
        throw ConfigError("the record \"" + key + "\" names the unknown record class \"" +
                          packedRecord.ConfigData.TargetTypeFullName + "\"");
    return *cls;
}

ConfigObject BinaryConfigService::DeserializeToCache(std::string_view key, std::optional<std::type_index> type,
                                                     std::string_view typeName) {
    auto raw = rawConfigs_.find(key);
    if (raw == rawConfigs_.end()) throw ConfigError("no configuration record has the key \"" + std::string(key) + "\"");
    const RecordClass& cls = ClassOf(raw->first, raw->second);
    // Checked before parsing, so a request for the wrong class costs no read and leaves the cache
    // alone. The routine passes no type and skips this.
    if (type && !cls.IsA(*type))
        throw ConfigError("the record \"" + raw->first + "\" is a " + std::string(cls.FullName) + ", not a " +
                          std::string(typeName));
    return CacheConfigData(raw->first, raw->second);
}

// Nothing is filed or handed to a singleton class until the read has succeeded, so after an error
// the key stays uncached and the next request tries again.
ConfigObject BinaryConfigService::CacheConfigData(const std::string& key, const ConfigFileByteData& packedRecord) {
    const RecordClass& cls = ClassOf(key, packedRecord);
    ConfigObject object;
    object.Class = &cls;
    try {
        // The workers hold the same guard while they read, so a record meets the same number rule
        // on either path.
        const Converting::FiniteNumbersOnly finiteNumbersOnly;
        if (parseAhead_) {
            RecordParseAhead::Taken taken = parseAhead_->Take(key, packedRecord.Object);
            if (taken.Object) {
                object.Object = std::move(taken.Object);
            } else {
                object.Object = cls.Read(taken.Tree);
                // The tree goes back so that freeing it costs a worker's time and not the main
                // thread's.
                parseAhead_->Drop(std::move(taken.Tree));
            }
        } else {
            object.Object = cls.Read(Converting::ParseYaml(packedRecord.Object));
        }
    } catch (const Converting::ReadError& e) {
        throw ConfigError("the record \"" + key + "\" cannot be read: " + e.what());
    }
    if (packedRecord.ConfigData.IsSingleton) {
        // A flag that does not fit the class is only logged; the object is still cached and
        // returned as an ordinary record.
        if (cls.SetSingleton) cls.SetSingleton(object.Object);
        else Platform::Log::Error("The record \"" + key + "\" says IsSingleton, but " + std::string(cls.FullName) +
                                  " is no singleton configuration class");
    }
    deserializedCache_.insert_or_assign(key, object);
    return object;
}

} // namespace Kolvent::Configs
