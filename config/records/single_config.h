#pragma once
// Singleton configuration classes: one record of the class, under a fixed key, is the instance.
//
//     struct AIConfig : Kolvent::Configs::SingleConfigOf<AIConfig> {
//         static constexpr std::string_view FULL_NAME = "Brevane.AIConfig";
//         static constexpr std::string_view KEY = "ai-config";
//         ...
//     };
//     auto config = AIConfig::INSTANCE(); // std::shared_ptr<const AIConfig>
//
// INSTANCE answers the instance slot once it is set, else reads the fixed key through the
// configuration service. It never fills the slot itself: SetSingleton does, when the service reads
// a record whose header says IsSingleton (by the background caching or by that first read), so
// INSTANCE and GetConfig answer the same object whichever comes first.
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "config/records/config_object.h"
#include "ecs/type_name.h"

namespace Kolvent::Configs {

// Reads a record through the configuration service that is current (see BinaryConfigService::Init);
// raises a ConfigError when none is.
ConfigObject ReadThroughCurrentService(std::string_view key, std::type_index type, std::string_view typeName);

// Every singleton slot of the process, emptied at once (test fixtures start clean).
class SingleConfigs {
public:
    static void Reset();
    static void OnReset(void (*clear)());
};

template <class Self>
class SingleConfigOf {
public:
    static std::shared_ptr<const Self> INSTANCE() {
        if (INSTANCE_OBJ) return INSTANCE_OBJ;
        return ReadThroughCurrentService(Self::KEY, std::type_index(typeid(Self)), OstrumEcs::detail::TypeNameOf<Self>())
            .template As<Self>();
    }

    static void SetSingleton(std::shared_ptr<const Self> config) {
        static const bool registered = (SingleConfigs::OnReset([] { INSTANCE_OBJ.reset(); }), true);
        (void)registered;
        INSTANCE_OBJ = std::move(config);
    }

private:
    static inline std::shared_ptr<const Self> INSTANCE_OBJ;
};

template <class T>
concept IsSingleConfig = std::is_base_of_v<SingleConfigOf<T>, T> && requires {
    { T::KEY } -> std::convertible_to<std::string_view>;
};

} // namespace Kolvent::Configs
