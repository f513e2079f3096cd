#pragma once
// The fixed table from a record's TargetTypeFullName to its class. A record class is a template
// class (OstrumEcs::Template, Part of the template pattern) or a described struct, and names itself:
//
//     struct OverhealConfig : Kolvent::Configs::SingleConfigOf<OverhealConfig> {
//         static constexpr std::string_view FULL_NAME = "Brevane.OverhealConfig";
//         static constexpr std::string_view KEY = "overheal-config";
//         float ShieldFactor = 0.0f;
//     };
//     BOOST_DESCRIBE_STRUCT(OverhealConfig, (), (ShieldFactor))
//
// The table is built from a type list (RecordTableOf<TypeList<...>>); a name that is not in it is
// an error, never a class looked up by name at run time. The game's list is in registry/record_classes.h.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "config/reflection/yaml_reader.h"
#include "config/records/config_object.h"
#include "config/records/single_config.h"
#include "ecs/template.h"
#include "ecs/type_list.h"

namespace Kolvent::Configs {

// Full names to classes, fixed once built.
class RecordTable {
public:
    explicit RecordTable(std::vector<RecordClass> classes);
    // The class of that full name, or none.
    const RecordClass* Find(std::string_view fullName) const;
    std::span<const RecordClass> Classes() const { return classes_; }

private:
    std::vector<RecordClass> classes_; // sorted by full name
};

namespace detail {

template <class T>
concept TemplateRecord = std::is_base_of_v<OstrumEcs::Template, T>;

template <class T>
const void* UpcastChain(const T* object, std::type_index target) {
    if (std::type_index(typeid(T)) == target) return object;
    if constexpr (requires { typename T::BaseTemplate; }) {
        using Base = typename T::BaseTemplate;
        return UpcastChain<Base>(static_cast<const Base*>(object), target);
    } else {
        return nullptr;
    }
}

template <class T>
bool IsAChain(std::type_index target) {
    if (std::type_index(typeid(T)) == target) return true;
    if constexpr (requires { typename T::BaseTemplate; }) return IsAChain<typename T::BaseTemplate>(target);
    else return false;
}

template <class T>
std::shared_ptr<void> ReadRecord(const YAML::Node& document) {
    Converting::detail::BeforeMaking<T>();
    auto object = std::make_shared<T>();
    Converting::FieldPath path;
    if constexpr (TemplateRecord<T>) {
        Converting::ReadTemplate(document, *object, path);
    } else {
        Converting::ReadStruct(document, *object, path);
    }
    return object;
}

template <class T>
RecordClass RecordClassOf() {
    static_assert(requires { T::FULL_NAME; }, "a record class names itself in static constexpr FULL_NAME");
    static_assert(TemplateRecord<T> || boost::describe::has_describe_members<T>::value,
                  "a record class is a template or a described struct");
    RecordClass c;
    c.FullName = T::FULL_NAME;
    c.TypeName = OstrumEcs::detail::TypeNameOf<T>();
    c.IsTemplate = TemplateRecord<T>;
    c.Read = &ReadRecord<T>;
    c.IsA = &IsAChain<T>;
    c.Upcast = [](const void* object, std::type_index target) {
        return UpcastChain<T>(static_cast<const T*>(object), target);
    };
    if constexpr (TemplateRecord<T>) {
        c.AsTemplate = [](const void* object) {
            return static_cast<const OstrumEcs::Template*>(static_cast<const T*>(object));
        };
    } else {
        c.AsTemplate = [](const void*) -> const OstrumEcs::Template* { return nullptr; };
    }
    if constexpr (IsSingleConfig<T>) {
        c.IsSingleConfig = true;
        c.SingletonKey = T::KEY;
        c.SetSingleton = [](const std::shared_ptr<const void>& object) {
            T::SetSingleton(std::static_pointer_cast<const T>(object));
        };
    }
    return c;
}

template <class... Ts>
constexpr bool FullNamesDiffer(OstrumEcs::TypeList<Ts...>*) {
    constexpr std::string_view names[] = {std::string_view(Ts::FULL_NAME)..., std::string_view()};
    constexpr std::size_t n = sizeof...(Ts);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (names[i] == names[j]) return false;
    return true;
}

template <class... Ts>
std::vector<RecordClass> RecordClassesOf(OstrumEcs::TypeList<Ts...>*) {
    return {RecordClassOf<Ts>()...};
}

} // namespace detail

// The table of a list of record classes; two classes of one full name do not compile.
template <class List>
const RecordTable& RecordTableOf() {
    static_assert(detail::FullNamesDiffer(static_cast<List*>(nullptr)),
                  "two record classes share a FULL_NAME (a derived class must name itself)");
    static const RecordTable table(detail::RecordClassesOf(static_cast<List*>(nullptr)));
    return table;
}

} // namespace Kolvent::Configs
