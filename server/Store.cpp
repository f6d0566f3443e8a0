/*
 * Builds the SQL text and parameter list for the store operations without touching a database.
 * Table and column names come from the schema, while values travel as parameters. Through the
 * common pattern of pushing a value and then asking the placeholder for the marker of the new
 * count, the same code serves numbered and unnumbered marker styles. SchemaStatements creates the
 * table and the rank index that FindSql and CountAheadSql are shaped to use.
 */
#include "server/Store.h"

namespace zserver {

namespace {

const char* SqlOperator(CompareOp op) {
    switch (op) {
        case CompareOp::Equal: return " = ";
        case CompareOp::NotEqual: return " <> ";
        case CompareOp::Less: return " < ";
        case CompareOp::LessEqual: return " <= ";
        case CompareOp::Greater: return " > ";
        case CompareOp::GreaterEqual: return " >= ";
    }
    return " = ";
}

// Conditions are joined by AND; with none, the text stays as it is and the statement covers the
// whole table. Two conditions give " WHERE a = ? AND b > ?" with the values in the same order.
void AppendWhere(Sql& sql, const ClassSchema& schema, const std::vector<Condition>& where, const Placeholder& placeholder) {
    for (std::size_t i = 0; i < where.size(); ++i) {
        sql.params.push_back(where[i].value);
        sql.text.append(i == 0 ? " WHERE " : " AND ").append(schema.columns[where[i].column].sql);
        sql.text.append(SqlOperator(where[i].op)).append(placeholder(sql.params.size()));
    }
}

// Lists the columns in schema order, on which reading the rows by position depends.
std::string SelectColumns(const ClassSchema& schema) {
    std::string text;
    for (std::size_t i = 0; i < schema.columns.size(); ++i) text.append(i ? ", " : "").append(schema.columns[i].sql);
    return text;
}

}  // namespace

// The three leading columns are written out by hand, so the loop begins at kFirstFieldColumn. The
// fields are NOT NULL, so an insert has to supply a value for each of them.
std::vector<std::string> SchemaStatements(const ClassSchema& schema, const char* realType) {
    std::string create = "CREATE TABLE IF NOT EXISTS " + schema.table + " (object_id TEXT PRIMARY KEY, create_date TEXT NOT NULL, update_date TEXT NOT NULL";
    for (std::size_t i = kFirstFieldColumn; i < schema.columns.size(); ++i) {
        const Column& column = schema.columns[i];
        create += ", " + column.sql + " " +
                  (column.type == ColumnType::Text ? "TEXT" : column.type == ColumnType::Integer ? "BIGINT" : realType) + " NOT NULL";
    }
    create += ")";
    // The rank index: the top list reads it in order, and the own-rank count walks a range of it.
    std::string index = "CREATE INDEX IF NOT EXISTS " + schema.table + "_rank ON " + schema.table + " (";
    for (std::size_t i = 0; i < schema.rankOrder.size(); ++i)
        index.append(i ? ", " : "").append(schema.columns[schema.rankOrder[i].column].sql).append(schema.rankOrder[i].descending ? " DESC" : " ASC");
    index += ")";
    return {create, index};
}

// `object` must have an entry for each schema column, at the same index.
Sql InsertSql(const ClassSchema& schema, const Object& object, const Placeholder& placeholder) {
    Sql sql;
    std::string names, markers;
    for (std::size_t i = 0; i < schema.columns.size(); ++i) {
        sql.params.push_back(object[i]);
        names.append(i ? ", " : "").append(schema.columns[i].sql);
        markers.append(i ? ", " : "").append(placeholder(sql.params.size()));
    }
    sql.text = "INSERT INTO " + schema.table + " (" + names + ") VALUES (" + markers + ")";
    return sql;
}

// A partial update: an entry without a value keeps what is stored. At least one entry from
// kColumnUpdateDate on must hold a value, or the SET list would be empty.
Sql UpdateSql(const ClassSchema& schema, const Object& object, const Placeholder& placeholder) {
    Sql sql;
    sql.text = "UPDATE " + schema.table + " SET ";
    bool first = true;
    for (std::size_t i = kColumnUpdateDate; i < schema.columns.size(); ++i) {
        if (std::holds_alternative<std::monostate>(object[i])) continue;
        sql.params.push_back(object[i]);
        sql.text.append(first ? "" : ", ").append(schema.columns[i].sql).append(" = ").append(placeholder(sql.params.size()));
        first = false;
    }
    // The id is pushed last because its marker is the last in the text.
    sql.params.push_back(object[kColumnObjectId]);
    sql.text.append(" WHERE object_id = ").append(placeholder(sql.params.size()));
    return sql;
}

Sql FindSql(const ClassSchema& schema, const Query& query, const Placeholder& placeholder) {
    Sql sql;
    sql.text = "SELECT " + SelectColumns(schema) + " FROM " + schema.table;
    AppendWhere(sql, schema, query.where, placeholder);
    sql.text += " ORDER BY ";
    // Each key ends in a comma, which is right even for the last one, since the two fixed keys
    // follow.
    for (const auto& key : query.order)
        sql.text += schema.columns[key.column].sql + (key.descending ? " DESC, " : " ASC, ");
    // Equal keys keep the order of arrival, the same on every engine and every page.
    sql.text += "create_date ASC, object_id ASC";
    sql.params.emplace_back(std::in_place_type<std::int64_t>, query.limit);
    sql.text.append(" LIMIT ").append(placeholder(sql.params.size()));
    return sql;
}

Sql CountSql(const ClassSchema& schema, const std::vector<Condition>& where, const Placeholder& placeholder) {
    Sql sql;
    sql.text = "SELECT COUNT(*) FROM " + schema.table;
    AppendWhere(sql, schema, where, placeholder);
    return sql;
}

// With score descending and then time ascending, this gives "SELECT 0 + (... score > ?) + (...
// score = ? AND time < ?)" with the parameters score, score, time. For the values 100 and 30, a
// row of 120 and 50 counts in the first part and one of 100 and 20 in the second; a row equal in
// both keys is not ahead, so the sum is 2.
Sql CountAheadSql(const ClassSchema& schema, const Object& values, const Placeholder& placeholder) {
    // Ahead means better in the first key, or equal in the first k keys and better in the next:
    // one range of the rank index per key, counted apart and summed.
    Sql sql;
    // The leading 0 lets each part begin with " + " and keeps the statement valid, with the result
    // 0, if there are no rank keys.
    sql.text = "SELECT 0";
    for (std::size_t k = 0; k < schema.rankOrder.size(); ++k) {
        sql.text += " + (SELECT COUNT(*) FROM " + schema.table + " WHERE ";
        for (std::size_t e = 0; e < k; ++e) {
            // Earlier keys are pushed again for each part, because each marker takes a parameter
            // of its own.
            sql.params.push_back(values[schema.rankOrder[e].column]);
            sql.text.append(schema.columns[schema.rankOrder[e].column].sql).append(" = ").append(placeholder(sql.params.size())).append(" AND ");
        }
        const OrderKey& key = schema.rankOrder[k];
        sql.params.push_back(values[key.column]);
        // Better means greater for a descending key and smaller for an ascending one. The
        // comparison is strict, so ties fall through to the next key's part.
        sql.text.append(schema.columns[key.column].sql).append(key.descending ? " > " : " < ").append(placeholder(sql.params.size())).append(")");
    }
    return sql;
}

Sql RemoveSql(const ClassSchema& schema, const std::string& objectId, const Placeholder& placeholder) {
    // The id is already in the list as its sole parameter, so its marker is number 1.
    Sql sql{"DELETE FROM " + schema.table + " WHERE object_id = ", {objectId}};
    sql.text.append(placeholder(1));
    return sql;
}

}  // namespace zserver
