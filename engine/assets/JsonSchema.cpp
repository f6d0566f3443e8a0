/*
 * Validates settings in two recursive walks that share one error format. IsSchema walks the schema
 * itself and checks that each keyword is known and has the right kind of value. Check then walks a
 * value and its schema side by side and stops at the first mismatch. Check reads the keywords
 * without testing their kinds, so a schema must pass IsSchema before it is used there.
 */
#include "engine/assets/JsonSchema.h"

#include <algorithm>
#include <regex>

namespace engine {
namespace {

// IsSchema accepts these names and HasType tests for them, so a new type has to be added in both
// places. A name known only here would make HasType refuse every value.
constexpr const char* kTypes[] = {"object", "array", "string", "integer", "number", "boolean", "null"};
constexpr const char* kNotes[] = {"description", "title", "$schema", "$comment"};

// An integer is told by how the number is stored: 3 is both "integer" and "number", but 3.0 is
// only a "number".
bool HasType(const Json& value, const std::string& type) {
    if (type == "object") return value.is_object();
    if (type == "array") return value.is_array();
    if (type == "string") return value.is_string();
    if (type == "integer") return value.is_number_integer();
    if (type == "number") return value.is_number();
    if (type == "boolean") return value.is_boolean();
    if (type == "null") return value.is_null();
    return false;
}

// A list such as ["string", "null"] reads "a value of type string or null".
std::string Describe(const Json& type) {
    if (type.is_string()) return "a value of type " + type.get<std::string>();
    std::string names;
    for (const Json& t : type) names += (names.empty() ? "" : " or ") + t.get<std::string>();
    return "a value of type " + names;
}

// Returns false so that a caller can report and leave in one statement. It overwrites `error`, and
// the first mismatch survives because the callers return at once.
bool Fail(std::string& error, const std::string& path, const std::string& expected) {
    error = path + ": expected " + expected;
    return false;
}

std::string Number(const Json& n) { return n.dump(); }

}  // namespace

// A keyword that is absent sets no limit. The rules for numbers, strings, lists and objects apply
// only to values of that kind, so {"minimum": 0} without a "type" lets the string "abc" through.
bool JsonSchema::Check(const Json& value, const Json& schema, std::string& error, const std::string& path) {
    if (const auto type = schema.find("type"); type != schema.end()) {
        const bool ok = type->is_string()
                            ? HasType(value, type->get<std::string>())
                            : std::any_of(type->begin(), type->end(), [&](const Json& t) { return HasType(value, t.get<std::string>()); });
        if (!ok) return Fail(error, path, Describe(*type));
    }
    // Whole JSON values are compared, so a choice may be a list or an object as well as a string.
    if (const auto choices = schema.find("enum"); choices != schema.end()) {
        if (std::find(choices->begin(), choices->end(), value) == choices->end())
            return Fail(error, path, "one of " + choices->dump());
    }
    // Both bounds are inclusive: with a minimum of 0, the value 0 passes and -0.5 fails.
    if (value.is_number()) {
        const double v = value.get<double>();
        if (const auto min = schema.find("minimum"); min != schema.end() && v < min->get<double>())
            return Fail(error, path, "a number of at least " + Number(*min));
        if (const auto max = schema.find("maximum"); max != schema.end() && v > max->get<double>())
            return Fail(error, path, "a number of at most " + Number(*max));
    }
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if (const auto min = schema.find("minLength"); min != schema.end() && s.size() < min->get<std::size_t>())
            return Fail(error, path, "a string of at least " + Number(*min) + " characters");
        if (const auto max = schema.find("maxLength"); max != schema.end() && s.size() > max->get<std::size_t>())
            return Fail(error, path, "a string of at most " + Number(*max) + " characters");
        // The expression is compiled anew for each string checked. regex_match has to cover the
        // whole text, so "[a-z]+" refuses "ab1".
        if (const auto pattern = schema.find("pattern"); pattern != schema.end() &&
                                                           !std::regex_match(s, std::regex(pattern->get<std::string>())))
            return Fail(error, path, "a string matching " + pattern->get<std::string>());
    }
    if (value.is_array()) {
        if (const auto min = schema.find("minItems"); min != schema.end() && value.size() < min->get<std::size_t>())
            return Fail(error, path, "a list of at least " + Number(*min) + " entries");
        if (const auto max = schema.find("maxItems"); max != schema.end() && value.size() > max->get<std::size_t>())
            return Fail(error, path, "a list of at most " + Number(*max) + " entries");
        if (const auto items = schema.find("items"); items != schema.end()) {
            // The index goes into the path, so a bad third entry of "keys" is reported at
            // $.keys[2].
            for (std::size_t i = 0; i < value.size(); ++i)
                if (!Check(value[i], *items, error, path + "[" + std::to_string(i) + "]")) return false;
        }
    }
    if (value.is_object()) {
        const auto properties = schema.find("properties");
        // A missing member is reported under the path it would have had, which tells the reader
        // where to add it.
        if (const auto required = schema.find("required"); required != schema.end()) {
            for (const Json& name : *required)
                if (!value.contains(name.get<std::string>()))
                    return Fail(error, path + "." + name.get<std::string>(), "a value (it is required)");
        }
        // A member that "properties" does not list passes when this keyword is absent or true,
        // fails when it is false, and is checked against it when it is a schema.
        const auto extra = schema.find("additionalProperties");
        for (const auto& [key, member] : value.items()) {
            const std::string memberPath = path + "." + key;
            if (properties != schema.end() && properties->contains(key)) {
                if (!Check(member, (*properties)[key], error, memberPath)) return false;
            } else if (extra != schema.end()) {
                if (extra->is_boolean() && !extra->get<bool>()) {
                    // Listing the known names lets a reader spot a misspelt key from the message
                    // alone.
                    std::string known;
                    if (properties != schema.end())
                        for (const auto& [name, ignored] : properties->items()) known += (known.empty() ? "" : ", ") + name;
                    return Fail(error, memberPath, known.empty() ? "no member here" : "one of the members " + known);
                }
                if (extra->is_object() && !Check(member, *extra, error, memberPath)) return false;
            }
        }
    }
    return true;
}

// Nested schemas are checked by recursion, and the path grows with the keywords passed on the way,
// as in $.properties.size.minimum.
bool JsonSchema::IsSchema(const Json& schema, std::string& error, const std::string& path) {
    if (!schema.is_object()) return Fail(error, path, "a schema object");
    const auto isType = [](const Json& t) {
        return t.is_string() && std::find(std::begin(kTypes), std::end(kTypes), t.get<std::string>()) != std::end(kTypes);
    };
    // Takes signed and unsigned storage alike, but 2.0 is no count because it is stored as a
    // floating-point number.
    const auto isCount = [](const Json& n) { return n.is_number_unsigned() || (n.is_number_integer() && n.get<std::int64_t>() >= 0); };
    for (const auto& [key, rule] : schema.items()) {
        const std::string at = path + "." + key;
        if (std::find(std::begin(kNotes), std::end(kNotes), key) != std::end(kNotes)) continue;
        if (key == "type") {
            // all_of is true for an empty list, so emptiness is tested on its own; a schema with
            // no type to match would refuse every value.
            if (!isType(rule) && !(rule.is_array() && !rule.empty() && std::all_of(rule.begin(), rule.end(), isType)))
                return Fail(error, at, "a type name or a list of type names");
        } else if (key == "properties") {
            if (!rule.is_object()) return Fail(error, at, "an object of schemas");
            for (const auto& [name, sub] : rule.items())
                if (!IsSchema(sub, error, at + "." + name)) return false;
        } else if (key == "items") {
            if (!IsSchema(rule, error, at)) return false;
        } else if (key == "additionalProperties") {
            if (!rule.is_boolean() && !IsSchema(rule, error, at)) return false;
        } else if (key == "required") {
            if (!rule.is_array() || !std::all_of(rule.begin(), rule.end(), [](const Json& n) { return n.is_string(); }))
                return Fail(error, at, "a list of member names");
        } else if (key == "enum") {
            if (!rule.is_array()) return Fail(error, at, "a list of values");
        } else if (key == "minimum" || key == "maximum") {
            if (!rule.is_number()) return Fail(error, at, "a number");
        } else if (key == "minItems" || key == "maxItems" || key == "minLength" || key == "maxLength") {
            if (!isCount(rule)) return Fail(error, at, "a count (0 or more)");
        } else if (key == "pattern") {
            if (!rule.is_string()) return Fail(error, at, "a regular expression");
            // Compiled only to see whether it throws. Catching the error here keeps it from being
            // thrown later, while Check is running on a value.
            try {
                std::regex check(rule.get<std::string>());
            } catch (const std::regex_error&) {
                return Fail(error, at, "a valid regular expression");
            }
        } else {
            return Fail(error, at, "a known schema keyword (type, properties, required, additionalProperties, items, "
                                   "minItems, maxItems, minimum, maximum, minLength, maxLength, pattern, enum)");
        }
    }
    return true;
}

}  // namespace engine
