/*
 * Turns SQLite result codes into readable reasons and ties raw connections and statements to C++
 * objects. A statement needs an open connection to prepare on, and a successful prepare before it
 * runs. Failure text comes from the connection's current error state, so it is read before
 * cleanup.
 */
#include "engine/store/sqlite_handles.hpp"

#include <cctype>
#include <cstring>

namespace engine::sqlite {

std::string describe(sqlite3* db, int rc) {
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (why.empty() || why == "not an error") why = sqlite3_errstr(rc);
    const int sys = db ? sqlite3_system_errno(db) : 0;
    // The low byte is the primary code: SQLITE_IOERR_WRITE, 778, masks to 10, SQLITE_IOERR.
    if (sys != 0 && ((rc & 0xff) == SQLITE_IOERR || (rc & 0xff) == SQLITE_CANTOPEN))
        why += std::string(": ") + std::strerror(sys);
    return why;
}

std::string readOnlyUri(const std::string& absolutePath) {
    static const char* hex = "0123456789abcdef";
    std::string uri = "file:";
    for (const char ch : absolutePath) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || ch == '/' || ch == '.' || ch == '-' || ch == '_' || ch == '~') {
            uri += ch;
        } else {
            // A '?' (0x3f) becomes "%3f", so it cannot start the query part early.
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

bool Statement::prepare(sqlite3* db, const char* sql) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    return sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK;
}

bool Statement::run() {
    const int rc = sqlite3_step(stmt_);
    // A returned row counts as failure too.
    if (rc != SQLITE_DONE) error_ = describe(sqlite3_db_handle(stmt_), rc);
    sqlite3_reset(stmt_);
    return rc == SQLITE_DONE;
}

void Handle::close() {
    // With statements still unfinalised, SQLite defers the real close until the last is finalised.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool Handle::open(const std::string& path, int flags, std::string& why) {
    close();
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the reason and needs closing.
        why = describe(db_, db_ ? sqlite3_extended_errcode(db_) : rc);
        close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 200);
    return true;
}

std::string Handle::error() const { return db_ ? describe(db_, sqlite3_extended_errcode(db_)) : "no database"; }

bool Handle::exec(const char* sql) {
    Statement s;
    if (!s.prepare(db_, sql)) return false;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {}
    return rc == SQLITE_DONE;
}

}  // namespace engine::sqlite
