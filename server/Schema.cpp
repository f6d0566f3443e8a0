/*
 * Describes each data-store class as a list of typed columns and turns client JSON and query
 * parameters into values checked against that list. A column's index ties everything together:
 * parsed records, conditions, sort keys and stored objects all refer to columns by position.
 * ParseRecord and ParseQuery look names up with FindColumn, convert with TypedValue and throw
 * ApiError through Refuse at the first problem, so a caller gets either a fully checked result or
 * an exception. ObjectToJson goes the other way, from positions back to names.
 */
#include "server/Schema.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace zserver {

namespace {

// The final true marks the column as system, which makes ParseRecord refuse it in a body.
Column System(std::string name, std::string sql) { return Column{std::move(name), std::move(sql), ColumnType::Text, true}; }

// The numeric range stays at 0 to 0 and is not used: isName sends the value to the length check
// instead.
Column Name(std::string name, std::string sql) {
    Column c{std::move(name), std::move(sql), ColumnType::Text};
    c.isName = true;
    return c;
}

Column Number(std::string name, std::string sql, ColumnType type, double min, double max) {
    return Column{std::move(name), std::move(sql), type, false, min, max};
}

std::vector<Column> WithSystemColumns(std::vector<Column> fields) {
    // These three must stay first and in this order, because kColumnObjectId, kColumnCreateDate,
    // kColumnUpdateDate and kFirstFieldColumn are fixed indexes into the result.
    std::vector<Column> columns = {System("objectId", "object_id"), System("createDate", "create_date"),
                                   System("updateDate", "update_date")};
    columns.insert(columns.end(), fields.begin(), fields.end());
    return columns;
}

constexpr double kInt32Max = std::numeric_limits<std::int32_t>::max();

}  // namespace

// The rank orders hold column indexes that count the three system columns, so the first field is
// 3. For "Leaderboard", {4, true}, {6, false}, {5, true} means highest level, then shortest time,
// then highest rate. Inserting or moving a field means renumbering them.
std::vector<ClassSchema> MakeSchemas(const Limits& limits) {
    std::vector<ClassSchema> schemas;
    // Arcade: the run's level, its hit rate in percent and its play time in whole seconds.
    schemas.push_back({"Leaderboard", "leaderboard",
                       WithSystemColumns({Name("playerName", "player_name"),
                                          Number("level", "level", ColumnType::Integer, 0, limits.arcadeLevels),
                                          Number("rate", "rate", ColumnType::Integer, 0, 999),
                                          Number("time", "time", ColumnType::Integer, 0, 5999)}),
                       {{4, true}, {6, false}, {5, true}}});
    // Quick: seconds survived (fractional) and the hit rate.
    schemas.push_back({"Leaderboard_Quick", "leaderboard_quick",
                       WithSystemColumns({Name("playerName", "player_name"),
                                          Number("rate", "rate", ColumnType::Integer, 0, 999),
                                          Number("time", "time", ColumnType::Real, 0, limits.maxQuickSeconds)}),
                       {{5, true}, {4, true}}});
    // The simple score board: a name and a positive score.
    schemas.push_back({"Ranking", "ranking",
                       WithSystemColumns({Name("Name", "name"), Number("Score", "score", ColumnType::Integer, 1, kInt32Max)}),
                       {{4, true}}});
    return schemas;
}

// The result points into `schemas` and is valid only while that vector is neither changed nor
// destroyed; an unknown name gives null.
const ClassSchema* FindSchema(const std::vector<ClassSchema>& schemas, std::string_view name) {
    for (const auto& schema : schemas)
        if (schema.name == name) return &schema;
    return nullptr;
}

namespace {

// Being noreturn, it lets callers use an optional right after the check that refused an empty one.
[[noreturn]] void Refuse(int status, const char* code, std::string message) {
    throw ApiError{status, code, std::move(message)};
}

std::optional<std::size_t> FindColumn(const ClassSchema& schema, std::string_view name) {
    for (std::size_t i = 0; i < schema.columns.size(); ++i)
        if (schema.columns[i].name == name) return i;
    return std::nullopt;
}

// Code points of a valid UTF-8 text without control characters; nothing otherwise.
std::optional<std::size_t> CountCharacters(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the sequence length: 0xE3 >> 4 is 0xE, so 3 bytes.
        // A stray continuation byte such as 0x80 fits no pattern and gets 0, which is refused, as
        // is a sequence cut off by the end of the text.
        std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return std::nullopt;
        // The mask keeps the payload bits of the first byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
        // and 4. For C3 A9 this gives 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
        std::uint32_t cp = length == 1 ? byte : byte & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, values past the end of Unicode and surrogates. C0 80, for
        // example, decodes to 0, below the 0x80 that a 2-byte sequence must reach.
        if (cp < kMinForLength[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return std::nullopt;
        i += length;
    }
    return count;
}

// A JSON value of the column's type, without the range check.
std::optional<Value> TypedValue(const Column& column, const nlohmann::json& json) {
    switch (column.type) {
        case ColumnType::Text:
            if (json.is_string()) return Value{json.get<std::string>()};
            return std::nullopt;
        case ColumnType::Integer:
            // An unsigned number above the signed 64-bit maximum would turn negative in the
            // conversion below, so it is refused first.
            if (json.is_number_unsigned() && json.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
                return std::nullopt;
            // A number written with a fraction, even 5.0, is parsed as floating point and
            // therefore is no integer here.
            if (json.is_number_integer()) return Value{json.get<std::int64_t>()};
            return std::nullopt;
        case ColumnType::Real:
            // Whole numbers are accepted too: 60 becomes 60.0.
            if (json.is_number()) return Value{json.get<double>()};
            return std::nullopt;
    }
    return std::nullopt;
}

const char* TypeName(ColumnType type) {
    return type == ColumnType::Text ? "a string" : type == ColumnType::Integer ? "an integer" : "a number";
}

nlohmann::json ParseJson(std::string_view text, const char* what) {
    // With exceptions switched off, bad JSON comes back as a discarded value, so syntax errors and
    // non-objects end in the same refusal.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) Refuse(400, "E400001", std::string(what) + " is not a JSON object");
    return json;
}

}  // namespace

std::vector<Value> ParseRecord(const ClassSchema& schema, std::string_view body, bool requireAll) {
    auto json = ParseJson(body, "the body");
    // Each value starts as monostate; what the body does not mention stays that way, which the
    // requireAll check relies on.
    std::vector<Value> values(schema.columns.size());
    for (const auto& [key, item] : json.items()) {
        auto index = FindColumn(schema, key);
        if (!index) Refuse(400, "E400002", "unknown field \"" + key + "\" for class " + schema.name);
        const Column& column = schema.columns[*index];
        if (column.system) Refuse(400, "E400002", "field \"" + key + "\" is written by the server");
        auto value = TypedValue(column, item);
        if (!value) Refuse(400, "E400002", "field \"" + key + "\" must be " + TypeName(column.type));
        if (column.isName) {
            // The limit counts code points, not bytes, so twelve accented letters are accepted
            // although they take more than 12 bytes.
            auto length = CountCharacters(std::get<std::string>(*value));
            if (!length || *length == 0 || *length > kMaxNameLength)
                Refuse(400, "E400003", "field \"" + key + "\" must be a name of 1 to 12 printable characters");
        } else if (column.type != ColumnType::Text) {
            // Both number types are compared as double, the type of the bounds. Very large
            // integers may be rounded, but they stay far outside the integer ranges set in
            // MakeSchemas.
            double number = std::holds_alternative<double>(*value) ? std::get<double>(*value)
                                                                   : static_cast<double>(std::get<std::int64_t>(*value));
            if (!(number >= column.min && number <= column.max))
                Refuse(400, "E400003", "field \"" + key + "\" is out of range (" + std::to_string(std::llround(column.min)) +
                                           " to " + std::to_string(std::llround(column.max)) + ")");
        }
        values[*index] = std::move(*value);
    }
    if (requireAll)
        for (std::size_t i = kFirstFieldColumn; i < values.size(); ++i)
            if (std::holds_alternative<std::monostate>(values[i]))
                Refuse(400, "E400004", "field \"" + schema.columns[i].name + "\" is required");
    return values;
}

Query ParseQuery(const ClassSchema& schema, const std::optional<std::string>& where, const std::optional<std::string>& order,
                 const std::optional<std::string>& limit, const std::optional<std::string>& count) {
    Query query;
    if (where && !where->empty()) {
        auto json = ParseJson(*where, "where");
        static const std::pair<const char*, CompareOp> kOperators[] = {
            {"$ne", CompareOp::NotEqual}, {"$lt", CompareOp::Less},    {"$lte", CompareOp::LessEqual},
            {"$gt", CompareOp::Greater},  {"$gte", CompareOp::GreaterEqual}};
        for (const auto& [key, item] : json.items()) {
            auto index = FindColumn(schema, key);
            if (!index) Refuse(400, "E400005", "where: unknown field \"" + key + "\" for class " + schema.name);
            const Column& column = schema.columns[*index];
            // Operands are checked for type only, not for range or name length, and system columns
            // may be compared as well. The conditions collect in query.where in the order they are
            // met.
            auto add = [&](CompareOp op, const nlohmann::json& operand) {
                auto value = TypedValue(column, operand);
                if (!value) Refuse(400, "E400005", "where: \"" + key + "\" must be compared with " + TypeName(column.type));
                query.where.push_back({*index, op, std::move(*value)});
            };
            // A plain value means equality, while an object holds operators: {"level": {"$gte": 5,
            // "$lt": 10}} adds two conditions on the same column.
            if (!item.is_object()) {
                add(CompareOp::Equal, item);
                continue;
            }
            for (const auto& [name, operand] : item.items()) {
                const CompareOp* op = nullptr;
                for (const auto& [text, candidate] : kOperators)
                    if (name == text) op = &candidate;
                if (!op) Refuse(400, "E400005", "where: unknown operator \"" + name + "\"");
                add(*op, operand);
            }
        }
    }
    if (order && !order->empty()) {
        // Takes one key per round: "-level,time" gives level descending, then time ascending. An
        // empty part, as after a trailing comma, matches no column and is refused.
        std::string_view rest = *order;
        while (true) {
            auto comma = rest.find(',');
            std::string_view key = rest.substr(0, comma);
            bool descending = !key.empty() && key.front() == '-';
            if (descending) key.remove_prefix(1);
            auto index = FindColumn(schema, key);
            if (!index) Refuse(400, "E400006", "order: unknown field \"" + std::string(key) + "\" for class " + schema.name);
            query.order.push_back({*index, descending});
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    if (limit) {
        int value = 0;
        auto [end, error] = std::from_chars(limit->data(), limit->data() + limit->size(), value);
        // The whole text must be consumed, so "10x", an empty text and a number too large for int
        // are refused. A valid number above the maximum is lowered instead: 5000 becomes 1000.
        if (error != std::errc{} || end != limit->data() + limit->size() || value < 0)
            Refuse(400, "E400007", "limit must be a whole number from 0 (at most " + std::to_string(kMaxQueryLimit) + " are listed)");
        query.limit = std::min(value, kMaxQueryLimit);
    }
    if (count) {
        if (*count != "0" && *count != "1") Refuse(400, "E400007", "count must be 0 or 1");
        query.count = *count == "1";
    }
    return query;
}

nlohmann::json ObjectToJson(const ClassSchema& schema, const std::vector<Value>& values) {
    nlohmann::json json = nlohmann::json::object();
    // Values are matched to columns by position, and one that was never set is left out of the
    // JSON rather than written as null.
    for (std::size_t i = 0; i < schema.columns.size() && i < values.size(); ++i) {
        const Value& value = values[i];
        if (auto* text = std::get_if<std::string>(&value)) json[schema.columns[i].name] = *text;
        else if (auto* integer = std::get_if<std::int64_t>(&value)) json[schema.columns[i].name] = *integer;
        else if (auto* real = std::get_if<double>(&value)) json[schema.columns[i].name] = *real;
    }
    return json;
}

}  // namespace zserver
