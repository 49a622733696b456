// Builds an SQLite database from SQL text files, run in the order given on
// the command line. The only program that creates a database from nothing.
// A failing statement stops the build with the file name and line.
//
// "--inicio SCHEMA.sql" (once, anywhere after the output) fills the start-up
// batch of the reference database, table SENTENCIAS_INICIO (created by one
// of the files), with the statements of the user-database schema, one row
// each in file order: the schema is written once and start-up runs the same
// statements on an existing user database. Each statement is tried on an
// empty database first, so a schema that does not build stops the build.
// The change stamps' triggers, made from the schema's own tables, follow it.
//
// "--sellos" makes those triggers in the output database too, from its own
// tables, after its files have run.
#include "core/Collation.h"
#include "core/RuntimeError.h"
#include "core/TablasDeclaracion.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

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
// Runs every statement of the text on db. With statements set, also keeps
// the text of each one (without comments before it or its closing ";").
// False with the message printed when a statement fails.
bool runText(sqlite3* db, const char* name, const std::string& text, std::vector<std::string>* statements) {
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
            std::cerr << name << ":" << lineAt(text, text.c_str(), p) << ": error: " << sqlite3_errmsg(db)
                      << "\n";
            sqlite3_finalize(st);
            return false;
        }
        sqlite3_finalize(st);
        if (!tail || tail == p) break;
        if (statements) {
            std::string s(p, tail);
            while (!s.empty() && std::strchr(" \t\r\n;", s.back()))
                s.pop_back();
            statements->push_back(s);
        }
        p = tail;
    }
    return true;
}

// The program's collations, which the schema's indexes and views name.
bool withCollations(sqlite3* db) {
    try {
        Collation::registerOn(db);
        return true;
    } catch (const RuntimeError& e) {
        std::cerr << "collations: " << e.description().toStdString() << "\n";
        return false;
    }
}

// The stamps' triggers of the tables of db, each made on it; with
// statements set, each kept too.
bool stampTriggers(sqlite3* db, std::vector<std::string>* statements) {
    QStringList triggers;
    try {
        triggers = TablasDeclaracion::sentenciasSellos([&](const QString& table) {
            QStringList columns;
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?)", -1, &st, nullptr) !=
                SQLITE_OK)
                return columns;
            const QByteArray name = table.toUtf8();
            sqlite3_bind_text(st, 1, name.constData(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(st) == SQLITE_ROW)
                columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
            return columns;
        });
    } catch (const RuntimeError& e) {
        std::cerr << "stamps: " << e.description().toStdString() << "\n";
        return false;
    }
    for (const QString& t : triggers) {
        const std::string text = t.toStdString();
        char* error = nullptr;
        if (sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::cerr << "stamps: " << (error ? error : "") << "\n" << text << "\n";
            sqlite3_free(error);
            return false;
        }
        if (statements) statements->push_back(text);
    }
    return true;
}

// The statements of the schema file, each tried on an empty database.
bool schemaStatements(const char* path, std::vector<std::string>& statements) {
    bool ok = false;
    const std::string text = readAll(path, ok);
    if (!ok) {
        std::cerr << path << ": cannot read\n";
        return false;
    }
    sqlite3* scratch = nullptr;
    if (sqlite3_open_v2(":memory:", &scratch, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return false;
    ok = withCollations(scratch) && runText(scratch, path, text, &statements) &&
         stampTriggers(scratch, &statements);
    sqlite3_close(scratch);
    return ok;
}

bool fillStartupBatch(sqlite3* db, const std::vector<std::string>& statements) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO SENTENCIAS_INICIO (ORDEN, SENTENCIA) VALUES (?, ?)", -1, &st,
                           nullptr) != SQLITE_OK) {
        std::cerr << "SENTENCIAS_INICIO: " << sqlite3_errmsg(db) << "\n";
        return false;
    }
    int orden = 0;
    for (const std::string& s : statements) {
        sqlite3_reset(st);
        sqlite3_bind_int(st, 1, ++orden);
        sqlite3_bind_text(st, 2, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE) {
            std::cerr << "SENTENCIAS_INICIO: " << sqlite3_errmsg(db) << "\n";
            sqlite3_finalize(st);
            return false;
        }
    }
    sqlite3_finalize(st);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: orv_dbbuilder OUTPUT.MDB [FILE.sql ...]\n";
        return 2;
    }
    std::string output = argv[1];
    std::vector<const char*> files;
    const char* schema = nullptr;
    bool stamps = false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--inicio") == 0 && i + 1 < argc)
            schema = argv[++i];
        else if (std::strcmp(argv[i], "--sellos") == 0)
            stamps = true;
        else
            files.push_back(argv[i]);
    }
    std::vector<std::string> batch;
    if (schema && !schemaStatements(schema, batch)) return 1;

    std::string temp = output + ".tmp";
    std::remove(temp.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        std::cerr << output << ": cannot create: " << sqlite3_errmsg(db) << "\n";
        return 1;
    }
    auto fail = [&] {
        sqlite3_close(db);
        std::remove(temp.c_str());
        return 1;
    };
    if (!withCollations(db)) return fail();
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; BEGIN", nullptr, nullptr, nullptr);
    for (const char* file : files) {
        bool ok = false;
        std::string text = readAll(file, ok);
        if (!ok) {
            std::cerr << file << ": cannot read\n";
            return fail();
        }
        if (!runText(db, file, text, nullptr)) return fail();
    }
    if (stamps && !stampTriggers(db, nullptr)) return fail();
    if (schema && !fillStartupBatch(db, batch)) return fail();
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
