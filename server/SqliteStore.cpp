// The embedded store: one SQLite file in the data folder, in WAL mode so lists are read while an
// upload writes; one connection per busy request thread, each with its prepared statements.
#include "server/SqlStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <unordered_map>

namespace zserver {

namespace {

// One open database handle and the statements prepared on it. The handle is opened without
// SQLite's own mutex, so a connection may serve just one thread at a time.
class SqliteConnection {
public:
    explicit SqliteConnection(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK) {
            // A failed open can still return a handle: the message is read from it first, and then
            // it has to be closed.
            std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StoreError("cannot open the SQLite store " + path + ": " + message);
        }
        // A locked database is retried for up to 5 seconds before a statement fails with an error.
        sqlite3_busy_timeout(db_, 5000);
        Execute("PRAGMA journal_mode=WAL");
        // In WAL mode this skips the sync at each commit: a power loss may cost the latest commits
        // but leaves the file consistent.
        Execute("PRAGMA synchronous=NORMAL");
    }
    ~SqliteConnection() {
        // Statements go first, since sqlite3_close refuses to close a handle that still has some.
        for (auto& [text, statement] : statements_) sqlite3_finalize(statement);
        sqlite3_close(db_);
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    bool Healthy() const { return true; }

    void Prepare(const std::vector<std::string>& statements) {
        for (const auto& statement : statements) Execute(statement);
    }

    // The count belongs to the last write on this handle, so it is read straight after the run.
    // SQLite counts matched rows, so an update that sets the values already stored still reports
    // 1.
    std::int64_t Changes(const Sql& sql) {
        Run(sql, {});
        return sqlite3_changes(db_);
    }

    // `columns` must be in the order of the SELECT list, because values are read by position.
    std::vector<Object> Rows(const Sql& sql, const std::vector<Column>& columns) {
        std::vector<Object> objects;
        Run(sql, [&](sqlite3_stmt* row) {
            Object& object = objects.emplace_back();
            for (std::size_t i = 0; i < columns.size(); ++i) object.push_back(ReadColumn(row, static_cast<int>(i), columns[i].type));
        });
        return objects;
    }

    // The first column of the last row, or 0 when there is no row.
    std::int64_t Scalar(const Sql& sql) {
        std::int64_t result = 0;
        Run(sql, [&](sqlite3_stmt* row) { result = sqlite3_column_int64(row, 0); });
        return result;
    }

private:
    // For statements without parameters or results; they bypass the cache of prepared ones.
    void Execute(const std::string& text) {
        char* error = nullptr;
        if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "unknown error";
            // SQLite allocated this text, so it is freed once copied.
            sqlite3_free(error);
            throw StoreError("SQLite: " + message);
        }
    }

    static Value ReadColumn(sqlite3_stmt* statement, int index, ColumnType type) {
        switch (type) {
            case ColumnType::Text: {
                // The text is fetched before its length, as fetching may convert the value and
                // change the byte count. A NULL column gives a null pointer and becomes an empty
                // string.
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
                return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, index)));
            }
            case ColumnType::Integer: return std::int64_t{sqlite3_column_int64(statement, index)};
            case ColumnType::Real: return sqlite3_column_double(statement, index);
        }
        return {};
    }

    // Runs a statement with its parameters; `row` is called for every result row.
    void Run(const Sql& sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* statement = Prepared(sql.text);
        // Declared before the first bind, so it also runs when a step or the row callback throws.
        // Without the reset the cached statement would stay in mid-run and could hold its read
        // open; clearing the bindings drops the old parameters.
        struct Reset {
            sqlite3_stmt* s;
            ~Reset() {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } reset{statement};
        for (std::size_t i = 0; i < sql.params.size(); ++i) {
            // SQLite numbers parameters from 1.
            int at = static_cast<int>(i + 1);
            const Value& value = sql.params[i];
            if (auto* text = std::get_if<std::string>(&value))
                sqlite3_bind_text(statement, at, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
            else if (auto* integer = std::get_if<std::int64_t>(&value)) sqlite3_bind_int64(statement, at, *integer);
            else if (auto* real = std::get_if<double>(&value)) sqlite3_bind_double(statement, at, *real);
            else sqlite3_bind_null(statement, at);
        }
        while (true) {
            int step = sqlite3_step(statement);
            if (step == SQLITE_DONE) break;
            // Anything but a row or the end is a failure, including a lock that outlasted the busy
            // timeout.
            if (step != SQLITE_ROW) throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
            // Changes passes an empty function, as its statements have no rows to read.
            if (row) row(statement);
        }
    }

    // Returns the cached statement for this exact text or prepares it. The cache owns the pointer;
    // callers reset it but must not finalize it.
    sqlite3_stmt* Prepared(const std::string& text) {
        if (auto found = statements_.find(text); found != statements_.end()) return found->second;
        // The statements differ only by which known fields a query names, so the cache stays small;
        // a bound keeps it so.
        if (statements_.size() >= 256) {
            // No cached statement is running here: Run asks for its statement before it steps and
            // resets it before it returns.
            for (auto& [old, statement] : statements_) sqlite3_finalize(statement);
            statements_.clear();
        }
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
        // Stored after a successful prepare, so a statement that fails leaves no entry behind.
        statements_.emplace(text, statement);
        return statement;
    }

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace

// The descriptor serves just to create the file with its mode and is closed again; the connections
// open the path themselves.
std::unique_ptr<Store> OpenSqliteStore(const std::string& path) {
    // Created owner-only before SQLite opens it; its journal files take the same mode.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw StoreError("cannot create the SQLite store " + path);
    ::close(fd);
    // The path is captured by value because the store calls the opener after this function has
    // returned. "?" carries no number, so parameters bind in order of appearance, and the builders
    // must push them in the order their markers stand in the text.
    return std::make_unique<SqlStore<SqliteConnection>>([path] { return std::make_unique<SqliteConnection>(path); }, "REAL",
                                                        [](std::size_t) { return std::string("?"); });
}

}  // namespace zserver
