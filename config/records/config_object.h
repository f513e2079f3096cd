#pragma once
// A record object of the configuration service, with the class it was read as.
#include <memory>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace YAML {
class Node;
}
namespace OstrumEcs {
class Template;
}

namespace Kolvent::Configs {

// What the table knows of one record class.
struct RecordClass {
    std::string_view FullName;
    std::string_view TypeName; // the C++ class, for messages
    bool IsTemplate = false;
    bool IsSingleConfig = false;
    std::string_view SingletonKey; // the fixed key of a singleton configuration class

    // A new object of the class read from a record document (header entries included; the class
    // ignores what it does not declare). Raises Converting::ReadError.
    std::shared_ptr<void> (*Read)(const YAML::Node& document) = nullptr;
    // The object as the class `target` (its own class or one of its base classes), else null.
    const void* (*Upcast)(const void* object, std::type_index target) = nullptr;
    // The object as a template; null for classes that are not templates.
    const OstrumEcs::Template* (*AsTemplate)(const void* object) = nullptr;
    // Stores the object as the one instance of its class (singleton configuration classes only).
    void (*SetSingleton)(const std::shared_ptr<const void>& object) = nullptr;

    // Whether the class is `target` or derives from it.
    bool (*IsA)(std::type_index target) = nullptr;
};

// A record object with its class; readers take it as any class it is (Upcast).
struct ConfigObject {
    std::shared_ptr<const void> Object;
    const RecordClass* Class = nullptr;

    template <class T>
    std::shared_ptr<const T> As() const {
        if (!Object || !Class) return nullptr;
        const void* p = Class->Upcast(Object.get(), std::type_index(typeid(T)));
        if (!p) return nullptr;
        return std::shared_ptr<const T>(Object, static_cast<const T*>(p));
    }
};

} // namespace Kolvent::Configs
