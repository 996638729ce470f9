#include "server/database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace brivomar::server {
namespace {

/// How long to wait for another program that is writing the same file.
constexpr int kBusyMilliseconds = 5000;

/// SQLite counts the memory that it takes under one lock for all its connections, on which threads
/// that read side by side would queue at every allocation; nothing here asks for the count. Only
/// possible before SQLite's first use, which is always a connection's opening here.
void leaveMemoryUncounted() {
    [[maybe_unused]] static const int result = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

}  // namespace

Database::Database(const std::filesystem::path& file, const char* setUp)
    : name(file.string()),
      connection(nullptr, sqlite3_close),
      beginning(nullptr, sqlite3_finalize),
      committing(nullptr, sqlite3_finalize) {
    leaveMemoryUncounted();
    sqlite3* opened = nullptr;
    // An absolute path is always a file, whereas "" and ":memory:" would keep nothing.
    const int result = sqlite3_open(std::filesystem::absolute(file).c_str(), &opened);
    connection.reset(opened);
    check(result);
    check(sqlite3_busy_timeout(opened, kBusyMilliseconds));
    execute(setUp);
    beginning = prepare("BEGIN IMMEDIATE");
    committing = prepare("COMMIT");
}

void Database::transaction(const std::function<void()>& work) {
    const auto step = [this](const Prepared& statement) {
        // Reset on every way out, as a statement that has run holds its lock until then.
        const Prepared running(statement.get(), sqlite3_reset);
        check(sqlite3_step(running.get()));
    };
    step(beginning);
    try {
        work();
        step(committing);
    } catch (...) {
        // Unchecked: after some errors SQLite has rolled back already.
        sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::int64_t Database::lastInsertedRow() const {
    return sqlite3_last_insert_rowid(connection.get());
}

void Database::execute(const char* sql) {
    check(sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr));
}

void Database::check(int result) const {
    if (result == SQLITE_OK || result == SQLITE_DONE) return;
    throw std::runtime_error("database " + name + ": " + sqlite3_errmsg(connection.get()));
}

Database::Prepared Database::prepare(const char* sql) {
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v2(connection.get(), sql, -1, &prepared, nullptr);
    Prepared statement(prepared, sqlite3_finalize);
    check(result);
    return statement;
}

Statement::Statement(Database& database, const char* sql)
    : database(database), statement(database.prepare(sql)) {}

void Statement::run(std::initializer_list<Value> values, const std::function<void()>& onRow) {
    // Resets the statement on every way out, so that it never goes on holding a lock.
    const decltype(statement) running(statement.get(), sqlite3_reset);
    int index = 0;
    for (const Value& value : values) {
        ++index;
        if (const auto* text = std::get_if<std::string_view>(&value)) {
            database.check(sqlite3_bind_text(running.get(), index, text->data(),
                                             static_cast<int>(text->size()), SQLITE_STATIC));
        } else {
            database.check(sqlite3_bind_int64(running.get(), index, std::get<std::int64_t>(value)));
        }
    }
    int result = sqlite3_step(running.get());
    for (; result == SQLITE_ROW; result = sqlite3_step(running.get())) onRow();
    database.check(result);
}

std::int64_t Statement::number(int column) const {
    return sqlite3_column_int64(statement.get(), column);
}

std::string Statement::text(int column) const {
    const unsigned char* bytes = sqlite3_column_text(statement.get(), column);
    return {bytes, bytes + sqlite3_column_bytes(statement.get(), column)};
}

}  // namespace brivomar::server
