// The shared store: PostgreSQL through libpq. The server keeps nothing between requests, so any
// number of server processes can use one database; each keeps a few connections with their
// prepared statements.
#include "server/SqlStore.h"

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace zserver {

namespace {

// Frees the result on every way out, also when Check throws while holding one.
struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Parameters are sent in libpq's text format. A double gets 17 significant digits, enough to read
// back as the same value: 0.1 goes out as 0.10000000000000001. A value that was never set must not
// come here, since std::get then throws std::bad_variant_access.
std::string ParamText(const Value& value) {
    if (auto* text = std::get_if<std::string>(&value)) return *text;
    if (auto* integer = std::get_if<std::int64_t>(&value)) return std::to_string(*integer);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", std::get<double>(value));
    return buffer;
}

class PostgresConnection {
public:
    explicit PostgresConnection(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str())) {
        if (PQstatus(conn_) != CONNECTION_OK) {
            // The message is copied first because PQfinish frees the buffer it lives in. PQfinish
            // is called by hand because the destructor does not run for an object whose
            // constructor throws.
            std::string message = PQerrorMessage(conn_);
            PQfinish(conn_);
            throw StoreError("cannot connect to PostgreSQL: " + message);
        }
    }
    ~PostgresConnection() { PQfinish(conn_); }
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    bool Healthy() const { return PQstatus(conn_) == CONNECTION_OK; }

    void Prepare(const std::vector<std::string>& statements) {
        // Several processes may start at once: one makes the tables while the others wait.
        Execute("SELECT pg_advisory_lock(74130001)");
        // The advisory lock belongs to the database session, not to a transaction, so a failed
        // statement would leave it held for as long as this connection lives. That is why both
        // ways out unlock.
        try {
            for (const auto& statement : statements) Execute(statement);
        } catch (...) {
            Execute("SELECT pg_advisory_unlock(74130001)");
            throw;
        }
        Execute("SELECT pg_advisory_unlock(74130001)");
    }

    // PQcmdTuples gives the number of affected rows as text, and an empty text for a statement
    // that has none, which atoll turns into 0.
    std::int64_t Changes(const Sql& sql) { return std::atoll(PQcmdTuples(Run(sql).get())); }

    // The statement must select its columns in the order of `columns`, because each field is
    // fetched by position and converted by the type found there.
    std::vector<Object> Rows(const Sql& sql, const std::vector<Column>& columns) {
        Result result = Run(sql);
        std::vector<Object> objects;
        for (int row = 0; row < PQntuples(result.get()); ++row) {
            Object& object = objects.emplace_back();
            for (std::size_t i = 0; i < columns.size(); ++i) {
                const char* text = PQgetvalue(result.get(), row, static_cast<int>(i));
                switch (columns[i].type) {
                    case ColumnType::Text: object.emplace_back(std::string(text)); break;
                    case ColumnType::Integer: object.emplace_back(std::int64_t{std::strtoll(text, nullptr, 10)}); break;
                    case ColumnType::Real: object.emplace_back(std::strtod(text, nullptr)); break;
                }
            }
        }
        return objects;
    }

    // The statement must return at least one row. The temporary result lives to the end of the
    // full expression, so the text is still there when strtoll reads it.
    std::int64_t Scalar(const Sql& sql) { return std::strtoll(PQgetvalue(Run(sql).get(), 0, 0), nullptr, 10); }

private:
    void Execute(const std::string& text) { Check(Result(PQexec(conn_, text.c_str())), text); }

    Result Run(const Sql& sql) {
        const std::string& name = Prepared(sql);
        std::vector<std::string> texts;
        texts.reserve(sql.params.size());
        for (const auto& value : sql.params) texts.push_back(ParamText(value));
        // Pointers are taken only when `texts` is complete, and `texts` must outlive the call
        // below, which reads through them.
        std::vector<const char*> values;
        for (const auto& text : texts) values.push_back(text.c_str());
        // Null parameter types let the server infer them from the statement; the final 0 asks for
        // results as text, which Rows and Scalar parse.
        return Check(Result(PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0)),
                     sql.text);
    }

    Result Check(Result result, const std::string& what) {
        // libpq returns a null result when it cannot even build one, for example when memory runs
        // out; that counts as a fatal error.
        auto status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw StoreError("PostgreSQL: " + std::string(PQerrorMessage(conn_)) + " (" + what + ")");
        return result;
    }

    const std::string& Prepared(const Sql& sql) {
        if (auto found = statements_.find(sql.text); found != statements_.end()) return found->second;
        // The count of prepared statements makes the name unique within this connection: zs0, then
        // zs1. The entry is stored only after PQprepare succeeded, so a refused statement is not
        // remembered as prepared.
        std::string name = "zs" + std::to_string(statements_.size());
        Check(Result(PQprepare(conn_, name.c_str(), sql.text.c_str(), static_cast<int>(sql.params.size()), nullptr)), sql.text);
        return statements_.emplace(sql.text, std::move(name)).first->second;
    }

    PGconn* conn_;
    std::unordered_map<std::string, std::string> statements_;
};

}  // namespace

std::unique_ptr<Store> OpenPostgresStore(const std::string& conninfo) {
    // The factory keeps its own copy of conninfo, so it can still be called after this function
    // has returned.
    return std::make_unique<SqlStore<PostgresConnection>>([conninfo] { return std::make_unique<PostgresConnection>(conninfo); },
                                                          "DOUBLE PRECISION",
                                                          [](std::size_t n) {
                                                              // PostgreSQL numbers its parameters from $1, so 3
                                                              // becomes "$3"; 24 bytes hold the longest 64-bit
                                                              // number.
                                                              char marker[24];
                                                              std::snprintf(marker, sizeof marker, "$%zu", n);
                                                              return std::string(marker);
                                                          });
}

}  // namespace zserver
