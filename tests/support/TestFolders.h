#pragma once

#include "core/Database.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A temporary program folder: the program paths point into it while it
// lives (program folder, Windows folder, temporary folder).
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const;
    QString iniPath() const;
    // Copies a generated database of the build's program folder into this one.
    void copyFromBuild(const QString& name) const;
    void writeFile(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
};

// Source-tree and build-tree locations for fixtures.
QString sourcePath(const QString& relative);
QString buildProgramPath(const QString& name);

// A temporary SQLite file built from SQL texts (file paths relative to the
// source tree, or SQL text when it does not name a file).
class TempDatabase {
public:
    explicit TempDatabase(const QStringList& sqlFilesOrText = {});
    QString path() const { return m_path; }
    Database& db() { return *m_db; }
    std::shared_ptr<Database> shared() const { return m_db; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::shared_ptr<Database> m_db;
};
