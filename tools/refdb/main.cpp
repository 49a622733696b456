// Builds an SQLite database from SQL text files, run in the order given on
// the command line. The only program that creates a database from nothing.
// A failing statement stops the build with the file name and line.
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {
std::string readAll(const char* path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int lineAt(const std::string& text, const char* start, const char* pos) {
    int line = 1;
    for (const char* p = start; p < pos && p < start + text.size(); ++p)
        if (*p == '\n') ++line;
    return line;
}

// First non-blank, non-comment character of a statement, for the line number.
const char* skipBlanksAndComments(const char* p) {
    for (;;) {
        while (*p && std::strchr(" \t\r\n", *p))
            ++p;
        if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char* end = std::strstr(p + 2, "*/");
            p = end ? end + 2 : p + std::strlen(p);
        } else {
            return p;
        }
    }
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: orv_dbbuilder OUTPUT.MDB [FILE.sql ...]\n";
        return 2;
    }
    std::string output = argv[1];
    std::string temp = output + ".tmp";
    std::remove(temp.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        std::cerr << output << ": cannot create: " << sqlite3_errmsg(db) << "\n";
        return 1;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; BEGIN", nullptr, nullptr, nullptr);
    for (int i = 2; i < argc; ++i) {
        bool ok = false;
        std::string text = readAll(argv[i], ok);
        if (!ok) {
            std::cerr << argv[i] << ": cannot read\n";
            sqlite3_close(db);
            std::remove(temp.c_str());
            return 1;
        }
        const char* p = text.c_str();
        while (*(p = skipBlanksAndComments(p))) {
            sqlite3_stmt* st = nullptr;
            const char* tail = nullptr;
            int rc = sqlite3_prepare_v2(db, p, -1, &st, &tail);
            if (rc == SQLITE_OK && st) {
                while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                }
                if (rc == SQLITE_DONE) rc = SQLITE_OK;
            }
            if (rc != SQLITE_OK) {
                std::cerr << argv[i] << ":" << lineAt(text, text.c_str(), p)
                          << ": error: " << sqlite3_errmsg(db) << "\n";
                sqlite3_finalize(st);
                sqlite3_close(db);
                std::remove(temp.c_str());
                return 1;
            }
            sqlite3_finalize(st);
            if (!tail || tail == p) break;
            p = tail;
        }
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::cerr << output << ": " << sqlite3_errmsg(db) << "\n";
        sqlite3_close(db);
        return 1;
    }
    sqlite3_close(db);
    if (std::rename(temp.c_str(), output.c_str()) != 0) {
        std::cerr << output << ": cannot replace\n";
        return 1;
    }
    return 0;
}
