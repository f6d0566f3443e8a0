// Checks a JSON value against a schema written in a small subset of JSON Schema, for settings files that their owners read themselves.
#pragma once

#include <string>

#include "engine/core/JsonUtility.h"

namespace engine {

// The keywords understood: "type" (a name or a list of names: object, array, string, integer,
// number, boolean, null), "properties", "required", "additionalProperties" (false or a schema),
// "items", "minItems", "maxItems", "minimum", "maximum", "minLength", "maxLength" (in bytes),
// "pattern" (ECMAScript, matched against the whole string), "enum"; "description", "title",
// "$schema" and "$comment" are notes. Any other keyword is an error in the schema itself, so a
// misspelt rule cannot pass silently.
class JsonSchema {
public:
    // True when `value` satisfies `schema`; otherwise the first mismatch goes to `error` as
    // "<path>: expected <what>", with `path` naming the value ("$" for the root).
    static bool Check(const Json& value, const Json& schema, std::string& error, const std::string& path = "$");
    // True when `schema` uses only the keywords above, with values of the right kinds.
    static bool IsSchema(const Json& schema, std::string& error, const std::string& path = "$");
};

}  // namespace engine
