/*
 * Turns records into JSON trees and back through one visitor interface, and parses JSON text with
 * a limit on nesting. A record names its fields to a visitor: JsonWriter stores each value in the
 * tree, JsonReader looks each one up and overwrites the record's value if it fits. Both keep a
 * stack whose top is the list or record now open, so each Begin call that returns true needs its
 * matching End call. Neither stops at a bad value; the first error is kept, and the caller must
 * ask for it after the visit.
 */
#include "engine/core/JsonUtility.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace engine {
namespace {

// A float widened for output as the shortest decimal that reads back to the same float,
// so 0.1f is written 0.1 and not 0.10000000149011612.
double ShortestDouble(float value) {
    char buffer[32];
    // Infinity and NaN become text too and are read back as such, so the Finite check still sees
    // them.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

// The deepest nesting of the first JSON value in `text` (0 for a plain value), without parsing it;
// brackets inside strings do not count. Stops counting once `limit` is passed. `end` receives the
// position just after the first value when it is an array or object (npos otherwise).
std::size_t NestingDepth(std::string_view text, std::size_t limit, std::size_t& end) {
    // Stays npos for a plain value, for text that ends too early and when the limit is passed.
    end = std::string_view::npos;
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) break;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Kinds of bracket are not matched here; that is left to the parser. For {"a":[1]} x
            // the deepest level is 2 and end is 9, just after the outer brace.
            if (--depth == 0) {
                end = i + 1;
                break;
            }
        }
    }
    return deepest;
}

// A stored number as a T: false when it is no number or lies outside T's range (or is not finite).
template <class T>
bool ReadNumber(const Json& j, T& out) {
    if constexpr (std::is_integral_v<T>) {
        // The library keeps non-negative integers as unsigned; reading those as signed would wrap.
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            // For a 32-bit T, 3000000000 is refused here instead of turning negative.
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(u);
            return true;
        }
        if (j.is_number_integer()) {
            const auto i = j.get<std::int64_t>();
            if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                i > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                return false;
            out = static_cast<T>(i);
            return true;
        }
        // A number written with a fraction, even 2.0, is stored as floating point and is no
        // integer here.
        return false;
    } else {
        // Whole numbers are accepted too, so 3 can fill a float field.
        if (!j.is_number()) return false;
        const double d = j.get<double>();
        // Converting a double beyond the float range to float is undefined.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(d);
        return true;
    }
}

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string* error, bool firstValueOnly) {
    std::size_t end = 0;
    // Has to come before any parsing, since the limit is there to keep the library's recursion
    // shallow.
    if (NestingDepth(text, kMaxJsonDepth, end) > kMaxJsonDepth) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    // A first value that is an array or object ends where the scan says; only a plain value needs a stream read.
    if (firstValueOnly && end != std::string_view::npos) {
        text = text.substr(0, end);
        firstValueOnly = false;
    }
    if (!firstValueOnly) {
        // The last argument turns exceptions off: bad text gives a discarded value instead. It has
        // then already replaced what `out` held.
        out = Json::parse(text, nullptr, false);
        if (out.is_discarded()) {
            if (error) *error = "not valid JSON";
            return false;
        }
        return true;
    }
    // The stream read stops after one value and leaves the rest unread, but it reports bad text by
    // throwing.
    try {
        std::istringstream in{std::string(text)};
        in >> out;
    } catch (const Json::exception&) {
        if (error) *error = "not valid JSON";
        return false;
    }
    return true;
}

// Only the address is kept, so the root must outlive the writer.
JsonWriter::JsonWriter(Json& root) { stack_.push_back(&root); }

// Gives the place for the next value: a new last element when there is no name, else the member of
// that name, added at the end if new. Adding may move the container's other values, so the
// reference holds only until the next addition to it. The pointers in stack_ stay good because
// only the innermost container grows while it is open.
Json& JsonWriter::Slot(const char* name) {
    Json& top = *stack_.back();
    if (!name) {
        top.push_back(nullptr);
        return top.back();
    }
    return top[name];
}

void JsonWriter::Field(const char* name, bool& value) { Slot(name) = value; }
void JsonWriter::Field(const char* name, std::int32_t& value) { Slot(name) = value; }
void JsonWriter::Field(const char* name, std::int64_t& value) { Slot(name) = value; }
double JsonWriter::Finite(const char* name, double value) {
    // Only the first bad number is recorded. For a vector or colour, `name` is that of the whole
    // field, not of the component.
    if (!std::isfinite(value) && error_.empty())
        error_ = std::string(name ? name : "a list entry") + " is not a finite number";
    return value;
}

void JsonWriter::Field(const char* name, float& value) { Slot(name) = Finite(name, ShortestDouble(value)); }
void JsonWriter::Field(const char* name, double& value) { Slot(name) = Finite(name, value); }
void JsonWriter::Field(const char* name, std::string& value) { Slot(name) = value; }
void JsonWriter::Field(const char* name, Vector2& v) {
    const auto f = [&](float x) { return Finite(name, ShortestDouble(x)); };
    Slot(name) = Json{{"x", f(v.x)}, {"y", f(v.y)}};
}
void JsonWriter::Field(const char* name, Vector3& v) {
    const auto f = [&](float x) { return Finite(name, ShortestDouble(x)); };
    Slot(name) = Json{{"x", f(v.x)}, {"y", f(v.y)}, {"z", f(v.z)}};
}
void JsonWriter::Field(const char* name, Quaternion& q) {
    const auto f = [&](float x) { return Finite(name, ShortestDouble(x)); };
    Slot(name) = Json{{"x", f(q.x)}, {"y", f(q.y)}, {"z", f(q.z)}, {"w", f(q.w)}};
}
void JsonWriter::Field(const char* name, Color& c) {
    const auto f = [&](float x) { return Finite(name, ShortestDouble(x)); };
    Slot(name) = Json{{"r", f(c.r)}, {"g", f(c.g)}, {"b", f(c.b)}, {"a", f(c.a)}};
}
// JsonReader::EnumField takes integers as well as names, so what is written here can be read back.
void JsonWriter::EnumField(const char* name, int& value, const EnumInfo&) { Slot(name) = value; }
void JsonWriter::ObjectRef(const char* name, RefBase& ref, Object* (*)(Object*)) {
    const Object* o = ref.GetObject();
    // A reference to nothing is written as instanceID 0.
    Slot(name) = Json{{"instanceID", o ? o->GetInstanceID() : 0}};
}
bool JsonWriter::BeginList(const char* name, std::size_t&) {
    Json& list = Slot(name);
    // Set at once, so a list without elements is written as [] and not as null.
    list = Json::array();
    stack_.push_back(&list);
    return true;
}
void JsonWriter::EndList() { stack_.pop_back(); }
bool JsonWriter::BeginRecord(const char* name) {
    Json& record = Slot(name);
    record = Json::object();
    stack_.push_back(&record);
    return true;
}
void JsonWriter::EndRecord() { stack_.pop_back(); }

// Frames point into the tree, so `root` must stay alive and unchanged while the reader is in use.
JsonReader::JsonReader(const Json& root, std::string rootPath) { stack_.push_back({&root, std::move(rootPath)}); }

const Json* JsonReader::Take(const char* name, std::string& path) {
    Frame& top = stack_.back();
    if (!name) {
        if (!top.node->is_array() || top.nextIndex >= top.node->size()) return nullptr;
        path = top.path + "[" + std::to_string(top.nextIndex) + "]";
        // The index moves on even if the caller then rejects the value, so the next call gets the
        // next element.
        return &(*top.node)[top.nextIndex++];
    }
    // As a view, so the keys it is compared with are told apart by their lengths first.
    const std::string_view key(name);
    // Noted before the lookup, so an absent field still counts as known in CheckKeys. Only a view
    // is kept: the characters of `name` must last until the frame is popped.
    top.visited.push_back(key);
    if (!top.node->is_object()) return nullptr;
    auto it = top.node->find(key);
    if (it == top.node->end()) return nullptr;
    // Only a field that is there is read, so only its path can be told in an error (most of a
    // record's fields are absent and keep their defaults).
    path = top.path + "." + name;
    return &*it;
}

void JsonReader::Fail(const std::string& path, std::string_view expected) {
    if (error_.empty()) error_ = path + ": expected " + std::string(expected);
}

// Reports the first key that is neither visited nor allowed. With hp and speed visited, a key sped
// in the root gives "$.sped: expected one of the fields hp, speed".
void JsonReader::CheckKeys(const Frame& frame, std::initializer_list<const char*> allowed) {
    if (!frame.node->is_object()) return;
    auto listed = [](const auto& names, const std::string& key) {
        return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return key == n; });
    };
    for (const auto& [key, value] : frame.node->items()) {
        if (listed(frame.visited, key) || listed(allowed, key)) continue;
        std::string known;
        for (const std::string_view n : frame.visited) known += (known.empty() ? "" : ", ") + std::string(n);
        Fail(frame.path + "." + key, known.empty() ? std::string("no field here") : "one of the fields " + known);
        return;
    }
}

void JsonReader::CheckRootKeys(std::initializer_list<const char*> allowed) {
    // The root's fields must have been read by now; a key not yet visited would count as unknown.
    if (rejectUnknown_) CheckKeys(stack_.front(), allowed);
}

std::string DescribeEnum(const EnumInfo& info) {
    std::string names;
    for (const EnumValue& v : info.values) names += (names.empty() ? "" : ", ") + std::string(v.name);
    return std::string("a ") + info.typeName + " name (one of " + names + ")";
}

template <class T>
void JsonReader::Number(const char* name, T& value) {
    std::string path;
    const Json* j = Take(name, path);
    if (!j) return;
    // On failure `value` keeps what it had. For a float, 1e39 is reported as out of range, while a
    // string is reported as not a number.
    if (ReadNumber(*j, value)) return;
    if constexpr (std::is_integral_v<T>) Fail(path, "an integer in range");
    else Fail(path, j->is_number() ? "a number in range" : "a number");
}

void JsonReader::Field(const char* name, bool& value) {
    std::string path;
    if (const Json* j = Take(name, path)) {
        if (j->is_boolean()) value = j->get<bool>();
        else Fail(path, "true or false");
    }
}
void JsonReader::Field(const char* name, std::int32_t& value) { Number(name, value); }
void JsonReader::Field(const char* name, std::int64_t& value) { Number(name, value); }
void JsonReader::Field(const char* name, float& value) { Number(name, value); }
void JsonReader::Field(const char* name, double& value) { Number(name, value); }
void JsonReader::Field(const char* name, std::string& value) {
    std::string path;
    if (const Json* j = Take(name, path)) {
        if (j->is_string()) value = j->get<std::string>();
        else Fail(path, "a string");
    }
}

namespace {
// Absent components keep their values. Parts are stored one by one, so {"x":1,"y":"a"} fails with
// x already set to 1.
bool ReadComponents(const Json& j, std::initializer_list<std::pair<const char*, float*>> parts) {
    if (!j.is_object()) return false;
    for (auto [key, target] : parts) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        if (!ReadNumber(*it, *target)) return false;
    }
    return true;
}
}  // namespace

void JsonReader::Field(const char* name, Vector2& v) {
    std::string path;
    if (const Json* j = Take(name, path))
        if (!ReadComponents(*j, {{"x", &v.x}, {"y", &v.y}})) Fail(path, "an object of numbers x, y");
}
void JsonReader::Field(const char* name, Vector3& v) {
    std::string path;
    if (const Json* j = Take(name, path))
        if (!ReadComponents(*j, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}})) Fail(path, "an object of numbers x, y, z");
}
void JsonReader::Field(const char* name, Quaternion& q) {
    std::string path;
    if (const Json* j = Take(name, path))
        if (!ReadComponents(*j, {{"x", &q.x}, {"y", &q.y}, {"z", &q.z}, {"w", &q.w}}))
            Fail(path, "an object of numbers x, y, z, w");
}
void JsonReader::Field(const char* name, Color& c) {
    std::string path;
    if (const Json* j = Take(name, path))
        if (!ReadComponents(*j, {{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}}))
            Fail(path, "an object of numbers r, g, b, a");
}

void JsonReader::EnumField(const char* name, int& value, const EnumInfo& info) {
    std::string path;
    const Json* j = Take(name, path);
    if (!j) return;
    int parsed = 0;
    // An integer is taken as it stands if it fits an int; only names are looked up in `info`.
    if (j->is_number_integer()) {
        if (!ReadNumber(*j, value)) Fail(path, DescribeEnum(info));
    } else if (j->is_string() && info.ValueOf(j->get<std::string>(), parsed)) {
        value = parsed;
    } else {
        Fail(path, DescribeEnum(info));
    }
}

// Plain records hold no object references; a stored one is skipped.
void JsonReader::ObjectRef(const char* name, RefBase&, Object* (*)(Object*)) {
    std::string path;
    // The result is dropped, but the call still matters: it marks the name as visited for the
    // unknown-key check and, in a list, steps past the element.
    Take(name, path);
}

bool JsonReader::BeginList(const char* name, std::size_t& count) {
    std::string path;
    const Json* j = Take(name, path);
    if (!j) return false;
    if (!j->is_array()) {
        Fail(path, "a list");
        return false;
    }
    count = j->size();
    // The element paths are built on this one, as in "$.items[2]". On the false returns above no
    // frame is pushed, so EndList must not follow them.
    stack_.push_back({j, path});
    return true;
}
void JsonReader::EndList() { stack_.pop_back(); }

bool JsonReader::BeginRecord(const char* name) {
    std::string path;
    const Json* j = Take(name, path);
    if (!j) return false;
    if (!j->is_object()) {
        Fail(path, "an object");
        return false;
    }
    stack_.push_back({j, path});
    return true;
}
void JsonReader::EndRecord() {
    // Must run before the pop, because the visited names go with the frame.
    if (rejectUnknown_) CheckKeys(stack_.back(), {});
    stack_.pop_back();
}

}  // namespace engine
