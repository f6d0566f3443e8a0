// The data-store classes the server keeps: their fields, the limits a plausible record stays
// within, and the parsing of the JSON bodies and query parameters into checked values.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zserver {

// A stored value: nothing (never set), an integer, a floating-point number or a text.
using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

enum class ColumnType { Text, Integer, Real };

struct Column {
    std::string name;    // the JSON key
    std::string sql;     // the column in the database
    ColumnType type = ColumnType::Text;
    bool system = false;  // objectId, createDate, updateDate: written by the server only
    double min = 0;       // numbers: inclusive range
    double max = 0;
    bool isName = false;  // a player name: at most kMaxNameLength characters, no control characters
};

struct OrderKey {
    std::size_t column = 0;
    bool descending = false;
};

struct ClassSchema {
    std::string name;   // the data-store class, as in the URL
    std::string table;  // its table
    std::vector<Column> columns;  // 0 objectId, 1 createDate, 2 updateDate, then the record fields
    std::vector<OrderKey> rankOrder;  // best first: the order of the top list and of the own rank
};

inline constexpr std::size_t kColumnObjectId = 0;
inline constexpr std::size_t kColumnCreateDate = 1;
inline constexpr std::size_t kColumnUpdateDate = 2;
inline constexpr std::size_t kFirstFieldColumn = 3;

inline constexpr std::size_t kMaxNameLength = 12;
inline constexpr int kMaxQueryLimit = 1000;
inline constexpr int kDefaultQueryLimit = 100;

struct Limits {
    int arcadeLevels = 30;              // the Arcade catalog's level count
    double maxQuickSeconds = 86400;     // a Quick run's time
};

// The three classes: "Leaderboard", "Leaderboard_Quick" and "Ranking".
std::vector<ClassSchema> MakeSchemas(const Limits& limits);
const ClassSchema* FindSchema(const std::vector<ClassSchema>& schemas, std::string_view name);

// A refusal with its HTTP status, error code and message, thrown by the parsers and the handlers.
struct ApiError {
    int status;
    std::string code;
    std::string message;
};

// A record body: one value per column (system columns and fields not in the body stay empty).
// `requireAll` for a create: every record field must be present.
std::vector<Value> ParseRecord(const ClassSchema& schema, std::string_view body, bool requireAll);

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

struct Condition {
    std::size_t column = 0;
    CompareOp op = CompareOp::Equal;
    Value value;
};

struct Query {
    std::vector<Condition> where;
    std::vector<OrderKey> order;
    int limit = kDefaultQueryLimit;
    bool count = false;
};

// The query parameters of a GET (already URL-decoded): where, order, limit, count.
Query ParseQuery(const ClassSchema& schema, const std::optional<std::string>& where,
                 const std::optional<std::string>& order, const std::optional<std::string>& limit,
                 const std::optional<std::string>& count);

// A stored object as the client reads it: objectId, createDate, updateDate and the fields.
nlohmann::json ObjectToJson(const ClassSchema& schema, const std::vector<Value>& values);

}  // namespace zserver
