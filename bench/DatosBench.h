#pragma once

// What the list benchmarks share: the folder of the generated databases,
// the program's SQL files run into a database, a database built once, and
// a wall-clock timing. Needs ORV_SOURCE_DIR.
#include "core/Database.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <chrono>
#include <functional>
#include <stdexcept>

// $ORV_BENCH_DATA, default /tmp/orv_list_bench.
inline QString dataFolder() {
    const QString folder = qEnvironmentVariableIsSet("ORV_BENCH_DATA")
                               ? qEnvironmentVariable("ORV_BENCH_DATA")
                               : QStringLiteral("/tmp/orv_list_bench");
    QDir().mkpath(folder);
    return folder;
}

inline void runSqlFile(Database& db, const QString& relative) {
    QFile f(QStringLiteral(ORV_SOURCE_DIR "/") + relative);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("missing " + relative.toStdString());
    db.execScript(QString::fromUtf8(f.readAll()));
}

// A database file built once: made under a temporary name, then renamed.
inline QString buildOnce(const QString& name, const std::function<void(Database&)>& fill) {
    const QString path = dataFolder() + QLatin1Char('/') + name;
    if (QFile::exists(path)) return path;
    const QString partial = path + QStringLiteral(".partial");
    QFile::remove(partial);
    {
        Database db;
        db.open(partial, Database::OpenMode::Create);
        fill(db);
    }
    if (!QFile::rename(partial, path)) throw std::runtime_error("cannot keep the generated database");
    return path;
}

inline double seconds(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
