// The one storage interface of the server and the SQL both engines share. Every statement is
// built from the schema's own column names and carries the request's values as bound parameters.
#pragma once

#include "server/Schema.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zserver {

// A storage failure (the database refused or is gone); answered as a server error.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One stored object: a value per schema column (objectId, createDate, updateDate, then fields).
using Object = std::vector<Value>;

class Store {
public:
    virtual ~Store() = default;
    // Makes the tables and indexes of every class when they are missing.
    virtual void Prepare(const std::vector<ClassSchema>& schemas) = 0;
    // Stores a new object; its system columns are set by the caller.
    virtual void Create(const ClassSchema& schema, const Object& object) = 0;
    // Writes the fields the object holds (and updateDate) into the stored object with its id;
    // false when there is none.
    virtual bool Update(const ClassSchema& schema, const Object& object) = 0;
    virtual std::vector<Object> Find(const ClassSchema& schema, const Query& query) = 0;
    virtual std::int64_t Count(const ClassSchema& schema, const std::vector<Condition>& where) = 0;
    // How many stored objects rank strictly before these values in the class's rank order (the
    // own rank is one more); served by the rank index.
    virtual std::int64_t CountAhead(const ClassSchema& schema, const Object& values) = 0;
    virtual bool Remove(const ClassSchema& schema, const std::string& objectId) = 0;
};

std::unique_ptr<Store> OpenSqliteStore(const std::string& path);
std::unique_ptr<Store> OpenPostgresStore(const std::string& conninfo);

// SQL text for either engine; `placeholder(n)` writes the n-th (1-based) parameter marker.
struct Sql {
    std::string text;
    std::vector<Value> params;
};
using Placeholder = std::function<std::string(std::size_t)>;

std::vector<std::string> SchemaStatements(const ClassSchema& schema, const char* realType);
Sql InsertSql(const ClassSchema& schema, const Object& object, const Placeholder& placeholder);
Sql UpdateSql(const ClassSchema& schema, const Object& object, const Placeholder& placeholder);
Sql FindSql(const ClassSchema& schema, const Query& query, const Placeholder& placeholder);
Sql CountSql(const ClassSchema& schema, const std::vector<Condition>& where, const Placeholder& placeholder);
Sql CountAheadSql(const ClassSchema& schema, const Object& values, const Placeholder& placeholder);
Sql RemoveSql(const ClassSchema& schema, const std::string& objectId, const Placeholder& placeholder);

}  // namespace zserver
