// The reflector over nlohmann::ordered_json: reading checks every value's type and reports where it
// is, writing builds the document in field order.

#include "engine/assets/Reflector.h"

#include "engine/assets/ReflectorContext.h"
#include "engine/assets/Template.h"
#include "engine/core/Transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine
{

// ---------------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------------

namespace
{
/// Control characters from a file (a key or type name holding a newline) written as escapes, so
/// that every message stays one line.
std::string OneLine(std::string i_Text)
{
    // Text without control characters, the usual case, comes back unchanged and skips the rebuild
    // below.
    if (std::none_of(i_Text.begin(), i_Text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
        return i_Text;
    std::string out;
    // Reading the bytes as unsigned keeps UTF-8 bytes of 0x80 and above out of the `< 0x20` test;
    // as negative chars they would be escaped too.
    for (const unsigned char c : i_Text)
    {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c < 0x20 || c == 0x7f)
        {
            // An escape such as \x1f is four characters plus the terminator, so it fits in the
            // buffer.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
        }
        else
            out += static_cast<char>(c);
    }
    return out;
}

// Joins the parts as "file: /path: problem". An empty JSON path means the document root and is
// left out, giving "file: problem".
std::string MakeMessage(const std::string& i_File, const std::string& i_JsonPath,
                        const std::string& i_Problem)
{
    std::string out = i_File;
    if (!i_JsonPath.empty()) out += ": " + i_JsonPath;
    return out + ": " + i_Problem;
}

std::string Demangle(const std::type_info& i_Type)
{
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so the owner must release it with std::free and
    // not with delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(i_Type.name(), nullptr, nullptr, &status),
                                                std::free);
    // If demangling fails, the raw type name still gives the message something to show.
    return status == 0 && name ? std::string(name.get()) : std::string(i_Type.name());
}
} // namespace

// The base class is built before the members, so the message takes copies of the strings and the
// members may then move from them. Moving in the base initialiser would leave the members empty.
AssetError::AssetError(std::string i_File, std::string i_JsonPath, std::string i_Problem)
    : std::runtime_error(MakeMessage(OneLine(i_File), OneLine(i_JsonPath), OneLine(i_Problem))),
      m_File(std::move(i_File)), m_JsonPath(OneLine(std::move(i_JsonPath))), m_Problem(OneLine(std::move(i_Problem)))
{
}

// Supplies the "found ..." half of a type error. Scalars show their text, while arrays give just a
// length and objects just their kind, so a large subtree is not dumped into the message.
std::string DescribeJson(const Json& i_Value)
{
    auto excerpt = [&](const char* i_Kind)
    {
        std::string text = i_Value.dump();
        // 37 characters plus the three dots keep the excerpt at 40.
        if (text.size() > 40) text = text.substr(0, 37) + "...";
        return std::string(i_Kind) + " " + text;
    };
    switch (i_Value.type())
    {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return excerpt("boolean");
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return excerpt("integer");
    case Json::value_t::number_float:
        return excerpt("number");
    case Json::value_t::string:
        return excerpt("string");
    case Json::value_t::array:
        return "array of " + std::to_string(i_Value.size());
    case Json::value_t::object:
        return "object";
    default:
        return "binary data";
    }
}

// Adds one segment in JSON Pointer form. The separator and the escape character inside a key are
// themselves escaped, so the key "a/b~c" becomes "/a~1b~0c" and cannot be mistaken for two levels.
void AppendJsonPointer(std::string& io_Path, std::string_view i_Segment)
{
    io_Path += '/';
    for (char c : i_Segment)
    {
        if (c == '~')
            io_Path += "~0";
        else if (c == '/')
            io_Path += "~1";
        else
            io_Path += c;
    }
}

// ---------------------------------------------------------------------------------------------
// Navigation
// ---------------------------------------------------------------------------------------------

Reflector::Reflector(bool i_Reading, std::string i_Source, std::vector<std::string>* o_Warnings,
                     std::string i_BasePath)
    : m_Reading(i_Reading), m_Source(std::move(i_Source)), m_Warnings(o_Warnings),
      m_Path(std::move(i_BasePath))
{
}

Reflector::~Reflector() = default;

// The reader keeps a pointer to `i_Node` and not a copy, so the document must outlive the
// reflector. The same holds for the warnings list and the context.
Reflector Reflector::ForReading(const Json& i_Node, std::string i_Source,
                                std::vector<std::string>* o_Warnings, ReadContext* i_Context,
                                std::string i_BasePath)
{
    Reflector r(true, std::move(i_Source), o_Warnings, std::move(i_BasePath));
    r.m_ReadContext = i_Context;
    r.m_In.push_back(&i_Node);
    return r;
}

// The writer fills `o_Out` in place through a pointer, so that node must stay where it is until
// the visit ends.
Reflector Reflector::ForWriting(Json& o_Out, WriteContext* i_Context)
{
    Reflector r(false, {}, nullptr, {});
    r.m_WriteContext = i_Context;
    r.m_Out.push_back(&o_Out);
    return r;
}

void Reflector::PushPath(std::string_view i_Segment)
{
    // The old length is remembered so that PopPath can cut the path back without searching for a
    // slash. With "/Body" the mark is 5; entering "Mass" gives "/Body/Mass", and resizing to 5
    // restores "/Body".
    m_PathMarks.push_back(m_Path.size());
    AppendJsonPointer(m_Path, i_Segment);
}

void Reflector::PopPath()
{
    m_Path.resize(m_PathMarks.back());
    m_PathMarks.pop_back();
}

// Leave must be called only after a true result. On false nothing was pushed, and an extra Leave
// would drop the parent's node and path.
bool Reflector::EnterField(std::string_view i_Name)
{
    if (m_Records.empty()) throw std::logic_error("Reflector::Field outside a record");
    if (!m_Reading)
    {
        Json& parent = Out();
        // An ordered object stores its members in a vector, so adding a key can move the siblings.
        // The pointer stays good because the parent gains no other key until Leave removes it from
        // the stack.
        m_Out.push_back(&parent[std::string(i_Name)]);
        PushPath(i_Name);
        return true;
    }
    RecordFrame& record = m_Records.back();
    // Fields are only ever looked up in the record being visited, whose node is on top of the stack.
    std::size_t index = 0;
    // The scan counts positions because `claimed` is indexed by position among the keys, not by
    // name.
    for (auto it = record.node->begin(); it != record.node->end(); ++it, ++index)
    {
        if (it.key() != i_Name) continue;
        record.claimed[index] = true;
        m_In.push_back(&*it);
        PushPath(i_Name);
        return true;
    }
    // An absent key leaves the stacks untouched, and Field then returns with the value it was
    // given.
    return false;
}

// Marks the key as known so that EndRecord does not warn about it. When writing, or outside a
// record, there is nothing to mark and the call does nothing.
void Reflector::Claim(std::string_view i_Name)
{
    if (!m_Reading || m_Records.empty()) return;
    RecordFrame& record = m_Records.back();
    std::size_t index = 0;
    for (auto it = record.node->begin(); it != record.node->end(); ++it, ++index)
        if (it.key() == i_Name) record.claimed[index] = true;
}

// When writing, the index only names the path and the element goes at the end, so callers must
// enter 0, 1, 2 in order. When reading, the index must be below the length BeginArray returned, as
// the lookup is unchecked.
void Reflector::EnterIndex(std::size_t i_Index)
{
    PushPath(std::to_string(i_Index));
    if (m_Reading)
        m_In.push_back(&In()[i_Index]);
    else
    {
        Json& array = Out();
        // The null is a placeholder that the element's own write replaces. Appending may move
        // earlier elements, but their pointers were already popped by Leave.
        array.push_back(nullptr);
        m_Out.push_back(&array.back());
    }
}

// Reading expects a key that BeginDictionary returned; `at` throws the JSON library's exception
// for another one. When writing, a repeated key finds the existing member, so in a pair list the
// later value replaces the earlier one at its first position.
void Reflector::EnterKey(const std::string& i_Key)
{
    PushPath(i_Key);
    if (m_Reading)
        m_In.push_back(&In().at(i_Key));
    else
    {
        Json& parent = Out();
        m_Out.push_back(&parent[i_Key]);
    }
}

// Undoes exactly one EnterField, EnterIndex or EnterKey. It is not reached when a read throws,
// which is why errors must be raised before it, while path and node still name the bad value.
void Reflector::Leave()
{
    PopPath();
    if (m_Reading)
        m_In.pop_back();
    else
        m_Out.pop_back();
}

void Reflector::BeginRecord()
{
    if (m_Reading)
    {
        // The check comes before the frame is pushed, because EnterField and EndRecord walk the
        // node's keys without testing its type again.
        if (!In().is_object()) TypeError("object");
        m_Records.push_back(RecordFrame{&In(), std::vector<bool>(In().size(), false)});
    }
    else
    {
        Out() = Json::object();
        // Writing needs no claims, but the frame must still exist: EnterField refuses to run when
        // the record stack is empty.
        m_Records.push_back(RecordFrame{nullptr, {}});
    }
}

// Must follow every BeginRecord, once all fields have been left, so that `m_Path` is the record's
// own path again and the unknown keys are reported beneath it.
void Reflector::EndRecord()
{
    if (m_Reading && m_Warnings)
    {
        const RecordFrame& record = m_Records.back();
        std::size_t index = 0;
        for (auto it = record.node->begin(); it != record.node->end(); ++it, ++index)
        {
            if (record.claimed[index]) continue;
            std::string path = m_Path;
            AppendJsonPointer(path, it.key());
            m_Warnings->push_back(m_Source + ": " + path + ": unknown field");
        }
    }
    // The frame is removed in both directions and without a warnings list too, so that the
    // enclosing record is on top again.
    m_Records.pop_back();
}

// The returned count drives the caller's loop in both directions: the JSON length when reading,
// the container's own size when writing.
std::size_t Reflector::BeginArray(std::size_t i_WriteSize)
{
    if (!m_Reading)
    {
        Out() = Json::array();
        return i_WriteSize;
    }
    if (!In().is_array()) TypeError("array");
    return In().size();
}

// The keys are returned as copies, so the caller can walk them while EnterKey and Leave change the
// node stack. A writer gets an empty list and iterates over its own container.
std::vector<std::string> Reflector::BeginDictionary()
{
    if (!m_Reading)
    {
        Out() = Json::object();
        return {};
    }
    if (!In().is_object()) TypeError("object");
    std::vector<std::string> keys;
    keys.reserve(In().size());
    for (auto it = In().begin(); it != In().end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// Reports the node on top of the stack and the current path, so it has to be called while the
// offending value is still entered.
void Reflector::TypeError(std::string_view i_Expected) const
{
    throw AssetError(m_Source, m_Path,
                     "expected " + std::string(i_Expected) + ", found " + DescribeJson(In()));
}

// ---------------------------------------------------------------------------------------------
// Scalars
// ---------------------------------------------------------------------------------------------

void Reflector::Scalar(bool& io_Value)
{
    if (!m_Reading)
    {
        Out() = io_Value;
        return;
    }
    if (!In().is_boolean()) TypeError("boolean");
    io_Value = In().get<bool>();
}

void Reflector::Scalar(double& io_Value)
{
    if (!m_Reading)
    {
        Out() = io_Value;
        return;
    }
    // Integers count as numbers here, so 4 reads as 4.0.
    if (!In().is_number()) TypeError("number");
    io_Value = In().get<double>();
}

void Reflector::Scalar(float& io_Value)
{
    double d = io_Value;
    // The double overload does the type check and the JSON access for both directions. Widening a
    // float to double is exact, so a written float reads back as the same value.
    Scalar(d);
    // Beyond a float a value would turn infinite, and every sum or conversion after it undefined.
    if (m_Reading && std::abs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        TypeError("a number within the range of a float (about 3.4e38)");
    io_Value = static_cast<float>(d);
}

// Field with bounds calls this before Leave, so the message still describes the JSON value that
// was out of range.
void Reflector::RangeError(double i_Min, double i_Max) const
{
    char range[96];
    std::snprintf(range, sizeof range, "a number from %g to %g", i_Min, i_Max);
    TypeError(range);
}

void Reflector::Scalar(std::string& io_Value)
{
    if (!m_Reading)
    {
        Out() = io_Value;
        return;
    }
    if (!In().is_string()) TypeError("string");
    io_Value = In().get<std::string>();
}

// `io_Value` is assigned only after all checks pass, so a rejected number leaves it as it was. The
// caller's limits keep the later cast to a narrower type from wrapping: for an 8-bit unsigned
// field they are 0 and 255, and 300 is an error.
void Reflector::Integer(long long& io_Value, long long i_Min, long long i_Max)
{
    if (!m_Reading)
    {
        Out() = io_Value;
        return;
    }
    const Json& in = In();
    const auto outOfRange = [&]
    { TypeError("integer in [" + std::to_string(i_Min) + ", " + std::to_string(i_Max) + "]"); };
    long long value = 0;
    // Unsigned is tested first because is_number_integer is true for unsigned values as well.
    // Comparing before the cast stops a number above the signed maximum from turning negative.
    if (in.is_number_unsigned())
    {
        const auto u = in.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(i_Max)) outOfRange();
        value = static_cast<long long>(u);
    }
    else if (in.is_number_integer())
        value = in.get<long long>();
    else if (in.is_number_float())
    {
        // Tools often write whole numbers as 3.0; those are accepted, a fraction is not.
        const double d = in.get<double>();
        // 3.0 passes, while 3.5 fails because its floor is 3. The limits lie just inside the long
        // long range (about 9.22e18), so the cast below is defined; they also stop infinity, which
        // equals its own floor.
        if (std::floor(d) != d || d < -9.2e18 || d > 9.2e18) TypeError("integer");
        value = static_cast<long long>(d);
    }
    else
        TypeError("integer");
    // The unsigned branch tested just the upper limit; this covers the lower one, and both limits
    // for negative and floating-point input.
    if (value < i_Min || value > i_Max) outOfRange();
    io_Value = value;
}

namespace
{
// Returns false instead of throwing so that a caller can try another shape or word its own error.
// Elements before a bad one are already stored by then, so the output counts only when the result
// is true.
template <int N> bool ReadNumbers(const Json& i_In, float* o_Values)
{
    if (!i_In.is_array() || i_In.size() != N) return false;
    for (int i = 0; i < N; ++i)
    {
        const Json& v = i_In[static_cast<std::size_t>(i)];
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        // The same limit as for a single float: a larger double would not fit the element.
        if (std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
        o_Values[i] = static_cast<float>(d);
    }
    return true;
}

template <int N> Json WriteNumbers(const float* i_Values)
{
    Json out = Json::array();
    for (int i = 0; i < N; ++i)
        out.push_back(i_Values[i]);
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// "#RRGGBB" or "#RRGGBBAA" to channels in 0..1; false when the text is neither.
bool ParseHexColor(const std::string& i_Text, glm::vec4& o_Color)
{
    if ((i_Text.size() != 7 && i_Text.size() != 9) || i_Text[0] != '#') return false;
    // Alpha starts at 1, so the six-digit form gives an opaque colour.
    float channels[4] = {0, 0, 0, 1};
    // Each pass takes two digits after the '#'. Seven characters give c = 0 to 2, as 3 * 2 + 1 = 7
    // is no longer below the size; nine characters add c = 3 for alpha.
    for (std::size_t c = 0; c * 2 + 1 < i_Text.size(); ++c)
    {
        const int hi = HexDigit(i_Text[1 + c * 2]);
        const int lo = HexDigit(i_Text[2 + c * 2]);
        if (hi < 0 || lo < 0) return false;
        // "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502; "FF" gives exactly 1.
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    o_Color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}
} // namespace

// The vector overloads pass the address of `x` and rely on glm keeping the components next to each
// other in memory.
void Reflector::Scalar(glm::vec2& io_Value)
{
    if (!m_Reading)
        Out() = WriteNumbers<2>(&io_Value.x);
    else if (!ReadNumbers<2>(In(), &io_Value.x))
        TypeError("array of 2 numbers");
}

void Reflector::Scalar(glm::vec3& io_Value)
{
    if (!m_Reading)
        Out() = WriteNumbers<3>(&io_Value.x);
    else if (!ReadNumbers<3>(In(), &io_Value.x))
        TypeError("array of 3 numbers");
}

// The hex form is accepted for reading only. A colour authored as a string is written back as four
// numbers.
void Reflector::Scalar(glm::vec4& io_Value)
{
    if (!m_Reading)
    {
        Out() = WriteNumbers<4>(&io_Value.x);
        return;
    }
    if (In().is_string())
    {
        if (!ParseHexColor(In().get<std::string>(), io_Value))
            TypeError("colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    else if (!ReadNumbers<4>(In(), &io_Value.x))
        TypeError("array of 4 numbers");
}

// The array length selects the form: three numbers are Euler angles, four a quaternion. Writing
// uses the quaternion form, so authored angles do not come back as angles.
void Reflector::Scalar(glm::quat& io_Value)
{
    if (!m_Reading)
    {
        const float xyzw[4] = {io_Value.x, io_Value.y, io_Value.z, io_Value.w};
        Out() = WriteNumbers<4>(xyzw);
        return;
    }
    float v[4];
    if (ReadNumbers<3>(In(), v))
        io_Value = EulerToQuat({v[0], v[1], v[2]});
    else if (ReadNumbers<4>(In(), v))
    {
        // The JSON order is x, y, z, w, but the glm constructor takes w first, hence v[3] in
        // front.
        const glm::quat q(v[3], v[0], v[1], v[2]);
        const float length = glm::length(q);
        // A quaternion this short has no usable direction, and dividing by its length could give
        // infinities or NaN. Others are normalised: [0, 0, 0, 2] has length 2 and becomes [0, 0,
        // 0, 1].
        if (length < 1e-6f) TypeError("non-zero quaternion [x, y, z, w]");
        io_Value = q / length;
    }
    else
        TypeError("array of 3 Euler angles or 4 quaternion numbers");
}

void Reflector::Enum(long long& io_Value, std::span<const EnumEntry> i_Names, bool i_IsFlagSet)
{
    if (!m_Reading)
    {
        // The first entry with the value supplies the name. A value without an entry of its own,
        // such as a combination of flags, is written as a number instead.
        for (const EnumEntry& e : i_Names)
            if (e.value == io_Value)
            {
                Out() = std::string(e.name);
                return;
            }
        Out() = io_Value;
        return;
    }
    // A string must match one whole name exactly, for flag sets too. For an enum without names,
    // strings fall through to the number check and fail there.
    if (In().is_string() && !i_Names.empty())
    {
        const std::string& text = In().get_ref<const std::string&>();
        for (const EnumEntry& e : i_Names)
            if (e.name == text)
            {
                io_Value = e.value;
                return;
            }
        std::string expected = "one of";
        for (std::size_t i = 0; i < i_Names.size(); ++i)
            expected += (i ? ", " : " ") + std::string(i_Names[i].name);
        TypeError(expected);
    }
    if (!In().is_number()) TypeError(i_Names.empty() ? "integer" : "integer or enum name");
    // Integer works on a copy, so `io_Value` keeps its old value if the number turns out not to
    // belong to the enum. The full range is passed because the names decide what is valid.
    long long value = io_Value;
    Integer(value, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max());
    // A named enumeration takes only its own numbers: anything else would index past its tables.
    long long bits = 0;
    // For flags named 1, 2 and 4 the mask is 7: 5 has no bits outside it and is accepted, 8 is
    // not. Zero passes for a flag set even without a name.
    for (const EnumEntry& e : i_Names) bits |= e.value;
    const bool known = i_IsFlagSet ? (value & ~bits) == 0
                                   : std::any_of(i_Names.begin(), i_Names.end(),
                                                 [&](const EnumEntry& e) { return e.value == value; });
    // Without names `known` carries no meaning, so every integer is let through.
    if (!i_Names.empty() && !known)
    {
        std::string expected = i_IsFlagSet ? "a combination of" : "one of";
        for (std::size_t i = 0; i < i_Names.size(); ++i)
            expected += (i ? ", " : " ") + std::string(i_Names[i].name) + " (" + std::to_string(i_Names[i].value) + ")";
        TypeError(expected);
    }
    io_Value = value;
}

// ---------------------------------------------------------------------------------------------
// References
// ---------------------------------------------------------------------------------------------

namespace
{
/// The index of {"<i_Key>": n}, or -1 when the value is not such an object.
long long TaggedIndex(const Json& i_In, const char* i_Key)
{
    // Requiring exactly one key keeps an ordinary object that merely contains the tag from being
    // taken for a reference. A negative number is not stored as unsigned and also gives -1.
    if (!i_In.is_object() || i_In.size() != 1) return -1;
    auto it = i_In.begin();
    if (it.key() != i_Key || !it->is_number_unsigned()) return -1;
    return static_cast<long long>(it->get<unsigned long long>());
}
} // namespace

// Null and outside references are assigned at once, while a path string is handed to the context
// for later. The binding's function pointers keep this code free of the target type.
void Reflector::Reference(const RefBinding& i_Binding, Object* i_Current)
{
    if (!m_Reading)
    {
        if (m_WriteContext)
            m_WriteContext->WriteReference(Out(), i_Current);
        else
            Out() = nullptr; // a reference means nothing outside its tree
        return;
    }
    const Json& in = In();
    if (in.is_null())
    {
        i_Binding.assign(i_Binding.field, nullptr);
        return;
    }
    if (in.is_string())
    {
        if (!m_ReadContext)
            throw AssetError(m_Source, m_Path,
                             "an object reference (\"" + in.get<std::string>() +
                                 "\") needs a template to point into");
        // The binding carries the field's raw address, so the field must not move before the
        // context uses it. This is why Value sizes a list before reading its elements. The path
        // goes along because this reflector will have moved on.
        m_ReadContext->DeferReference(i_Binding, in.get<std::string>(), m_Path);
        return;
    }
    if (const long long index = TaggedIndex(in, "$external"); index >= 0)
    {
        // A missing context and an unknown index both give null here and share the error below.
        const ObjectRef* outside =
            m_ReadContext ? m_ReadContext->External(static_cast<std::size_t>(index)) : nullptr;
        if (!outside)
            throw AssetError(m_Source, m_Path, "unknown outside reference " + std::to_string(index));
        // A target destroyed since the copy was taken reads as none, like any other reference.
        Object* target = outside->Get() ? i_Binding.cast(outside->Get()) : nullptr;
        // Only a live object of the wrong type is an error; a target that is gone has already
        // become null above.
        if (outside->Get() && !target)
            throw AssetError(m_Source, m_Path, "outside reference is not a " + Demangle(*i_Binding.type));
        i_Binding.assign(i_Binding.field, target);
        return;
    }
    TypeError("object path string or null");
}

void Reflector::TemplateValue(TemplateRef& io_Value)
{
    if (!m_Reading)
    {
        // A context decides how the template is written. Without one the asset path is all that
        // can be stored, so a template that has no path is written as null.
        if (m_WriteContext)
            m_WriteContext->WriteTemplate(Out(), io_Value);
        else if (io_Value && !io_Value.Path().empty())
            Out() = io_Value.Path();
        else
            Out() = nullptr;
        return;
    }
    const Json& in = In();
    if (in.is_null())
    {
        io_Value.Reset();
        return;
    }
    if (in.is_string())
    {
        const std::string path = in.get<std::string>();
        // A failure inside the referenced template is thrown again with this file and JSON path in
        // front, and the inner message follows. Nested templates thus show the chain of references
        // that led to the failure.
        try
        {
            io_Value = TemplateRef(m_ReadContext ? m_ReadContext->LoadTemplate(path)
                                                 : TemplateLibrary::Current().Load(path));
        }
        catch (const AssetError& e)
        {
            throw AssetError(m_Source, m_Path, "cannot load template \"" + path + "\": " + e.what());
        }
        return;
    }
    // The tagged form is an index into the context, so without a context it ends in the type error
    // below.
    if (const long long index = TaggedIndex(in, "$template"); index >= 0 && m_ReadContext)
    {
        auto shared = m_ReadContext->ExternalTemplate(static_cast<std::size_t>(index));
        if (!shared) throw AssetError(m_Source, m_Path, "unknown outside template " + std::to_string(index));
        io_Value = TemplateRef(std::move(shared));
        return;
    }
    TypeError("template asset path or null");
}

// Makes Demangle, which is local to this source file, available to other code.
std::string DemangledTypeName(const std::type_info& i_Type)
{
    return Demangle(i_Type);
}

} // namespace engine
