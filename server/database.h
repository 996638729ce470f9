#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace brivomar::server {

/// One SQLite connection, for one thread at a time. Every failure is thrown.
class Database {
public:
    /// Creates the file if need be, and runs the statements of `setUp`.
    Database(const std::filesystem::path& file, const char* setUp);

    /// Commits all that `work` does, or nothing if it throws.
    void transaction(const std::function<void()>& work);

    /// The row number that this connection's last insert gave its row.
    std::int64_t lastInsertedRow() const;

private:
    friend class Statement;

    using Prepared = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    void execute(const char* sql);
    Prepared prepare(const char* sql);
    void check(int result) const;

    std::string name;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
    // Prepared once, as a transaction's every step is read again otherwise.
    Prepared beginning;
    Prepared committing;
};

/// A prepared statement, which must not outlive its database.
class Statement {
public:
    using Value = std::variant<std::int64_t, std::string_view>;

    Statement(Database& database, const char* sql);

    /// Runs with `values` for its parameters, and calls `onRow` for each row of the result.
    void run(std::initializer_list<Value> values, const std::function<void()>& onRow = {});

    /// Columns of the current row, during `onRow`.
    std::int64_t number(int column) const;
    std::string text(int column) const;

private:
    Database& database;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement;
};

}  // namespace brivomar::server
