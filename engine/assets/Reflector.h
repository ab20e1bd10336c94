#pragma once
// Field reflection: one Reflect function per record or component serves both directions, reading
// authored JSON into the fields and writing a live object's fields back out.
//
//   struct MoveSettings
//   {
//       float m_Speed = 4.0f;                  // kept when the JSON has no "Speed"
//       std::vector<glm::vec3> m_Waypoints;
//       void Reflect(engine::Reflector& r)
//       {
//           r.Field("Speed", m_Speed);
//           r.Field("Waypoints", m_Waypoints);
//       }
//   };
//   class Mover : public engine::Component { void Reflect(engine::Reflector& r) override { ... } };
//
// Sections: [Field kinds] [Enum names] [Reflector] [Value dispatch]
//
// [Field kinds] and their JSON
//   bool, integers, float, double, std::string   the JSON scalar; an integer field takes 3 or 3.0, not 3.5
//   enums                                        an integer, or the value's name when EnumNames<E> is given
//   glm::vec2 / vec3 / vec4                      [x, y], [x, y, z], [x, y, z, w]
//   Color (= glm::vec4)                          [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA"
//   glm::quat                                    [x, y, z] Euler degrees (EulerToQuat) or [x, y, z, w]
//   std::vector<T>                               an array of T; reading replaces the whole list
//   std::map / std::unordered_map<std::string,T> an object keyed by name; reading replaces the whole map
//   std::vector<std::pair<std::string, T>>       the same object, in file order (an ordered dictionary)
//   records: any type with Reflect(Reflector&)   an object of its fields
//   Ref<GameObject>, Ref<SomeComponent>          a path from the template root ("Body/Torso"; "" is the root
//                                                itself), or null. A component reference takes the first
//                                                component of that type on the object at the path. Only
//                                                templates can hold references; they are resolved once the
//                                                whole copy exists.
//   TemplateRef (Template.h)                     an asset path relative to the asset root, or null
//
// Reading rules: a field absent from the JSON keeps the value it had (its constructor default); a
// present field of the wrong type throws AssetError naming the file, the JSON path and the expected
// and found types; keys that no Field claims are collected as warnings, never errors, so old data
// keeps loading after a field is removed.

#include "engine/assets/AssetError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine
{

/// The JSON value type of assets. Objects keep their keys in file order, so written JSON lists
/// fields in the order Reflect declares them and ordered dictionaries keep the author's order.
using Json = nlohmann::ordered_json;

/// A colour as four channels in 0..1 (r, g, b, a).
using Color = glm::vec4;

class Template;
class TemplateRef;
class ReadContext;
class WriteContext;

// ---------------------------------------------------------------------------------------------
// [Enum names]
// ---------------------------------------------------------------------------------------------

template <class E> struct EnumName
{
    E value;
    const char* name;
};

/// Specialise (or use ENGINE_ENUM_NAMES) to let an enum be authored by name. Without it an enum is an
/// integer. With it both forms read, and the name is written.
template <class E> struct EnumNames
{
};

/// Names the values of an enum for JSON. Use it at global scope (outside every namespace, since it
/// specialises engine::EnumNames), with the enum's qualified name:
///   ENGINE_ENUM_NAMES(eTags, {eTags::BodyPart, "BodyPart"}, {eTags::Energy, "Energy"});
/// A named enum reads only its named numbers (or names); anything else is an error at load.
#define ENGINE_ENUM_NAMES(EnumType, ...)                                                                     \
    template <> struct engine::EnumNames<EnumType>                                                           \
    {                                                                                                        \
        static constexpr engine::EnumName<EnumType> k_Values[] = {__VA_ARGS__};                              \
    }
/// The same for a set of flags: a number reads when it is made of the named values' bits.
#define ENGINE_ENUM_FLAG_NAMES(EnumType, ...)                                                                \
    template <> struct engine::EnumNames<EnumType>                                                           \
    {                                                                                                        \
        static constexpr engine::EnumName<EnumType> k_Values[] = {__VA_ARGS__};                              \
        static constexpr bool k_IsFlagSet = true;                                                            \
    }

/// One enum value as the reflector sees it: an integer and its name.
struct EnumEntry
{
    long long value;
    std::string_view name;
};

// ---------------------------------------------------------------------------------------------
// [Reflector]
// ---------------------------------------------------------------------------------------------

/// How a reference field is read and written, independent of the referenced type.
struct RefBinding
{
    void* field = nullptr;                       ///< the Ref<T> being read
    void (*assign)(void* field, Object* target); ///< stores a target of the right type (or none)
    Object* (*pick)(GameObject& object);         ///< the object itself, or its first component of the type
    Object* (*cast)(Object* target);             ///< the target if it is of the type, else nullptr
    const std::type_info* type = nullptr;        ///< the referenced type, for messages
};

/// Visits the fields of one record or component, reading them from JSON or writing them to JSON.
/// A reflector lives for one read or write call and is not kept.
class Reflector
{
  public:
    /// A reader over `i_Node`. `i_Source` names the file in messages, `i_BasePath` is the JSON path of
    /// `i_Node` inside it. Unknown keys go to `o_Warnings` (ignored when null). `i_Context` supplies
    /// references and templates; without it a reference path is an error.
    static Reflector ForReading(const Json& i_Node, std::string i_Source,
                                std::vector<std::string>* o_Warnings, ReadContext* i_Context = nullptr,
                                std::string i_BasePath = {});
    /// A writer filling `o_Out`. Without a context references are written as null.
    static Reflector ForWriting(Json& o_Out, WriteContext* i_Context = nullptr);

    Reflector(Reflector&&) = default;
    Reflector& operator=(Reflector&&) = delete;
    ~Reflector();

    bool IsReading() const { return m_Reading; }
    bool IsWriting() const { return !m_Reading; }

    /// Reads or writes one named field of the record being visited.
    template <class T> void Field(std::string_view i_Name, T& io_Value)
    {
        if (!EnterField(i_Name)) return;
        Value(io_Value);
        Leave();
    }

    /// A numeric field that, when read, must lie in [i_Min, i_Max] (a probability in [0, 1], the
    /// number of an ease curve); outside is an AssetError at the field.
    template <class T> void Field(std::string_view i_Name, T& io_Value, T i_Min, T i_Max)
    {
        if (!EnterField(i_Name)) return;
        Value(io_Value);
        if (m_Reading && !(io_Value >= i_Min && io_Value <= i_Max))
            RangeError(static_cast<double>(i_Min), static_cast<double>(i_Max));
        Leave();
    }

    /// Reads or writes the current JSON node as a whole (the document root for a top-level record).
    template <class T> void Value(T& io_Value);

    /// The file or source name in messages, and the JSON path of the current node.
    const std::string& Source() const { return m_Source; }
    std::string_view Path() const { return m_Path; }

    // -- building blocks for Value and for custom field types ------------------------------------------
    /// Reading: enters the key if present (and claims it), else returns false. Writing: adds the key.
    bool EnterField(std::string_view i_Name);
    /// Enters element `i_Index` of the current array (writing: appends it).
    void EnterIndex(std::size_t i_Index);
    /// Enters the key of the current object (a dictionary).
    void EnterKey(const std::string& i_Key);
    void Leave();
    /// Starts a record at the current node (reading: requires an object) and ends it, reporting the
    /// keys no field claimed.
    void BeginRecord();
    void EndRecord();
    /// Claims a key of the current record without reading it (keys the caller handles itself).
    void Claim(std::string_view i_Name);
    /// Reading: the length of the current array. Writing: makes the node an array; returns `i_WriteSize`.
    std::size_t BeginArray(std::size_t i_WriteSize);
    /// Reading: the keys of the current object, in file order. Writing: makes the node an object.
    std::vector<std::string> BeginDictionary();

    void Scalar(bool& io_Value);
    void Scalar(float& io_Value);
    void Scalar(double& io_Value);
    void Scalar(std::string& io_Value);
    void Scalar(glm::vec2& io_Value);
    void Scalar(glm::vec3& io_Value);
    void Scalar(glm::vec4& io_Value); ///< also "#RRGGBB" / "#RRGGBBAA" when reading
    void Scalar(glm::quat& io_Value);
    /// An integer within [i_Min, i_Max].
    void Integer(long long& io_Value, long long i_Min, long long i_Max);
    /// An enum as an integer, or as one of `i_Names` (written by name when it has one). With names, an
    /// integer must be one of theirs, or with `i_IsFlagSet` a combination of their bits.
    void Enum(long long& io_Value, std::span<const EnumEntry> i_Names, bool i_IsFlagSet = false);
    /// A reference field; `i_Current` is its target when writing.
    void Reference(const RefBinding& i_Binding, Object* i_Current);
    void TemplateValue(TemplateRef& io_Value);

    /// Throws the AssetError for the current node: "expected <i_Expected>, found <what is there>".
    [[noreturn]] void TypeError(std::string_view i_Expected) const;
    /// TypeError for a number outside [i_Min, i_Max].
    [[noreturn]] void RangeError(double i_Min, double i_Max) const;

  private:
    Reflector(bool i_Reading, std::string i_Source, std::vector<std::string>* o_Warnings,
              std::string i_BasePath);
    void PushPath(std::string_view i_Segment);
    void PopPath();
    const Json& In() const { return *m_In.back(); }
    Json& Out() const { return *m_Out.back(); }

    struct RecordFrame
    {
        const Json* node;
        std::vector<bool> claimed; // by position among the object's keys
    };

    bool m_Reading;
    std::string m_Source;
    std::vector<std::string>* m_Warnings;
    ReadContext* m_ReadContext = nullptr;
    WriteContext* m_WriteContext = nullptr;
    std::string m_Path;
    std::vector<std::size_t> m_PathMarks;
    std::vector<const Json*> m_In;
    std::vector<Json*> m_Out;
    std::vector<RecordFrame> m_Records;
};

// ---------------------------------------------------------------------------------------------
// [Value dispatch]
// ---------------------------------------------------------------------------------------------

namespace reflect
{
template <class T> struct IsRef : std::false_type
{
};
template <class T> struct IsRef<Ref<T>> : std::true_type
{
    using Target = T;
};
template <class T> struct IsVector : std::false_type
{
};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type
{
};
template <class T> struct IsPairList : std::false_type
{
};
template <class T, class A> struct IsPairList<std::vector<std::pair<std::string, T>, A>> : std::true_type
{
};
template <class T> struct IsStringMap : std::false_type
{
};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type
{
};
template <class T, class H, class E, class A>
struct IsStringMap<std::unordered_map<std::string, T, H, E, A>> : std::true_type
{
};

template <class T>
concept Record = requires(T& t, Reflector& r)
{
    t.Reflect(r);
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires
{
    EnumNames<E>::k_Values;
};

template <class E> constexpr bool IsFlagSet()
{
    if constexpr (requires { EnumNames<E>::k_IsFlagSet; })
        return EnumNames<E>::k_IsFlagSet;
    else
        return false;
}

template <class E> std::span<const EnumEntry> NamesOf()
{
    if constexpr (NamedEnum<E>)
    {
        static const std::vector<EnumEntry> s_Entries = []
        {
            std::vector<EnumEntry> out;
            for (const auto& v : EnumNames<E>::k_Values)
                out.push_back({static_cast<long long>(v.value), v.name});
            return out;
        }();
        return s_Entries;
    }
    else
        return {};
}

template <class T> void AssignRef(void* i_Field, Object* i_Target)
{
    *static_cast<Ref<T>*>(i_Field) = Ref<T>(i_Target ? dynamic_cast<T*>(i_Target) : nullptr);
}
template <class T> Object* PickTarget(GameObject& i_Object)
{
    if constexpr (std::is_same_v<T, GameObject>)
        return &i_Object;
    else
        return i_Object.GetComponent<T>();
}
template <class T> Object* CastTarget(Object* i_Target)
{
    return dynamic_cast<T*>(i_Target);
}

template <class> inline constexpr bool k_Unsupported = false;
} // namespace reflect

template <class T> void Reflector::Value(T& io_Value)
{
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, glm::vec2> ||
                  std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> ||
                  std::is_same_v<T, glm::quat>)
    {
        Scalar(io_Value);
    }
    else if constexpr (std::is_enum_v<T>)
    {
        long long v = static_cast<long long>(io_Value);
        Enum(v, reflect::NamesOf<T>(), reflect::IsFlagSet<T>());
        io_Value = static_cast<T>(v);
    }
    else if constexpr (std::is_integral_v<T>)
    {
        constexpr unsigned long long k_TypeMax =
            static_cast<unsigned long long>(std::numeric_limits<T>::max());
        constexpr unsigned long long k_LongMax =
            static_cast<unsigned long long>(std::numeric_limits<long long>::max());
        constexpr long long k_Max = static_cast<long long>(k_TypeMax < k_LongMax ? k_TypeMax : k_LongMax);
        long long v = static_cast<long long>(io_Value);
        Integer(v, static_cast<long long>(std::numeric_limits<T>::min()), k_Max);
        io_Value = static_cast<T>(v);
    }
    else if constexpr (reflect::IsRef<T>::value)
    {
        using Target = typename reflect::IsRef<T>::Target;
        static_assert(std::is_same_v<Target, GameObject> || std::is_base_of_v<Component, Target>,
                      "a reference field holds a game object or a component");
        const RefBinding binding{&io_Value, &reflect::AssignRef<Target>, &reflect::PickTarget<Target>,
                                 &reflect::CastTarget<Target>, &typeid(Target)};
        Reference(binding, io_Value.Get());
    }
    else if constexpr (std::is_same_v<T, TemplateRef>)
    {
        TemplateValue(io_Value);
    }
    else if constexpr (reflect::IsPairList<T>::value)
    {
        if (m_Reading)
        {
            const std::vector<std::string> keys = BeginDictionary();
            io_Value.clear();
            io_Value.resize(keys.size());
            for (std::size_t i = 0; i < keys.size(); ++i)
            {
                io_Value[i].first = keys[i];
                EnterKey(keys[i]);
                Value(io_Value[i].second);
                Leave();
            }
        }
        else
        {
            BeginDictionary();
            for (auto& [key, value] : io_Value)
            {
                EnterKey(key);
                Value(value);
                Leave();
            }
        }
    }
    else if constexpr (reflect::IsVector<T>::value)
    {
        const std::size_t n = BeginArray(io_Value.size());
        if (m_Reading)
        {
            io_Value.clear();
            io_Value.resize(n);
        }
        for (std::size_t i = 0; i < n; ++i)
        {
            EnterIndex(i);
            if constexpr (std::is_same_v<typename T::value_type, bool>)
            {
                bool b = io_Value[i]; // std::vector<bool> hands out proxies, not references
                Scalar(b);
                io_Value[i] = b;
            }
            else
                Value(io_Value[i]);
            Leave();
        }
    }
    else if constexpr (reflect::IsStringMap<T>::value)
    {
        if (m_Reading)
        {
            const std::vector<std::string> keys = BeginDictionary();
            io_Value.clear();
            for (const std::string& key : keys)
            {
                EnterKey(key);
                Value(io_Value[key]); // read in place: references inside must keep their address
                Leave();
            }
        }
        else
        {
            BeginDictionary();
            for (auto& [key, value] : io_Value)
            {
                EnterKey(key);
                Value(value);
                Leave();
            }
        }
    }
    else if constexpr (reflect::Record<T>)
    {
        BeginRecord();
        io_Value.Reflect(*this);
        EndRecord();
    }
    else
    {
        static_assert(reflect::k_Unsupported<T>,
                      "this field type cannot be reflected; give it a Reflect member");
    }
}

} // namespace engine
