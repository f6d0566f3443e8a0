// The store on an SQL engine: the statements of Store.h run on pooled connections. A connection
// type gives Prepare (the schema statements), Changes (rows a statement wrote), Rows, Scalar and
// Healthy.
#pragma once

#include "server/ConnectionPool.h"
#include "server/Store.h"

namespace zserver {

// Joins the statement builders of Store.h to a connection type. The methods here build the SQL and
// its parameters and hand them to one connection through pool_.With, so engine differences are
// confined to Connection, realType_ and placeholder_.
template <typename Connection>
class SqlStore final : public Store {
public:
    // `realType` is the column type used for Real fields, and `placeholder` turns a parameter's
    // number, counted from 1, into the engine's marker.
    SqlStore(std::function<std::unique_ptr<Connection>()> open, std::string realType, Placeholder placeholder)
        : pool_(std::move(open)), realType_(std::move(realType)), placeholder_(std::move(placeholder)) {}

    // Has to run before the other methods, which expect the tables. Repeating it does no harm, as
    // the statements create just what does not exist.
    void Prepare(const std::vector<ClassSchema>& schemas) override {
        std::vector<std::string> statements;
        for (const auto& schema : schemas)
            for (auto& statement : SchemaStatements(schema, realType_.c_str())) statements.push_back(std::move(statement));
        pool_.With([&](Connection& c) { c.Prepare(statements); });
    }

    void Create(const ClassSchema& schema, const Object& object) override {
        pool_.With([&](Connection& c) { c.Changes(InsertSql(schema, object, placeholder_)); });
    }

    // False means that no row has this object's id.
    bool Update(const ClassSchema& schema, const Object& object) override {
        return pool_.With([&](Connection& c) { return c.Changes(UpdateSql(schema, object, placeholder_)) > 0; });
    }

    // schema.columns tells Rows the type of each result column, in the order in which FindSql
    // selects them.
    std::vector<Object> Find(const ClassSchema& schema, const Query& query) override {
        return pool_.With([&](Connection& c) { return c.Rows(FindSql(schema, query, placeholder_), schema.columns); });
    }

    std::int64_t Count(const ClassSchema& schema, const std::vector<Condition>& where) override {
        return pool_.With([&](Connection& c) { return c.Scalar(CountSql(schema, where, placeholder_)); });
    }

    std::int64_t CountAhead(const ClassSchema& schema, const Object& values) override {
        return pool_.With([&](Connection& c) { return c.Scalar(CountAheadSql(schema, values, placeholder_)); });
    }

    bool Remove(const ClassSchema& schema, const std::string& objectId) override {
        return pool_.With([&](Connection& c) { return c.Changes(RemoveSql(schema, objectId, placeholder_)) > 0; });
    }

private:
    ConnectionPool<Connection> pool_;
    std::string realType_;
    Placeholder placeholder_;
};

}  // namespace zserver
