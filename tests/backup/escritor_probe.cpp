// A running copy of the program that writes into a user database and stops
// before its COMMIT, so that a test can kill it there or let it go on.
// Driven one command a line on stdin: "ESCRIBIR <database> <rows> <cache
// pages>" (0 pages: SQLite's own cache) begins a write of that many
// declarants, prints "NOTE escribiendo" and waits for the next line, then
// commits and answers "1". "LEER <database>" reads inside a transaction
// and stays in the middle of it ("NOTE leyendo"); "BLOQUEAR <database>
// <first> <count>" holds, as another process's SQLite would, count of
// SQLite's lock bytes from the pending one plus first ("NOTE bloqueado").
// "WAL <database>" switches the database to WAL mode, reads it and keeps
// it open in that mode ("NOTE en wal"). Each lets go at the next line,
// after the milliseconds it gives ("SEGUIR 5000"), and answers "1". With
// no command for 30 s it ends by itself.
#include "core/Database.h"
#include "support/LineaSonda.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <chrono>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// SQLite's pending byte, the first of its lock bytes.
constexpr off_t kBytePendiente = 0x40000000;

// Waits for the next line and then for the milliseconds it gives.
void esperarOrden() {
    std::string raw;
    readLine(raw);
    const QStringList w = QString::fromStdString(raw).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (w.size() == 2) std::this_thread::sleep_for(std::chrono::milliseconds(w[1].toInt()));
}

bool bloquear(int fd, short tipo, off_t desde, off_t cuantos) {
    struct flock f {};
    f.l_type = tipo;
    f.l_whence = SEEK_SET;
    f.l_start = kBytePendiente + desde;
    f.l_len = cuantos;
    return ::fcntl(fd, F_SETLK, &f) == 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::string raw;
    while (readLine(raw)) {
        const QStringList w = QString::fromStdString(raw).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        try {
            if (w.size() == 4 && w[0] == QLatin1String("ESCRIBIR")) {
                Database db;
                db.open(w[1], Database::OpenMode::ReadWrite);
                // A small cache spills changed pages into the file before the
                // COMMIT, after syncing the journal that can undo them.
                if (w[3].toInt() > 0) db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(w[3].toInt()));
                db.exec(QStringLiteral("BEGIN IMMEDIATE"));
                for (int i = 0; i < w[2].toInt(); ++i)
                    db.exec(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)"),
                            {Value(QStringLiteral("%1E").arg(i, 8, 10, QLatin1Char('0'))), Value("ESCRITA")});
                std::cout << "NOTE escribiendo" << std::endl;
                readLine(raw);
                db.exec(QStringLiteral("COMMIT"));
                std::cout << "1" << std::endl;
            } else if (w.size() == 2 && w[0] == QLatin1String("LEER")) {
                Database db;
                db.open(w[1], Database::OpenMode::ReadOnly);
                db.exec(QStringLiteral("BEGIN"));
                db.scalar(QStringLiteral("SELECT count(*) FROM PERSONAS"));
                std::cout << "NOTE leyendo" << std::endl;
                esperarOrden();
                db.exec(QStringLiteral("COMMIT"));
                std::cout << "1" << std::endl;
            } else if (w.size() == 2 && w[0] == QLatin1String("WAL")) {
                Database db;
                db.open(w[1], Database::OpenMode::ReadWrite);
                db.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
                db.scalar(QStringLiteral("SELECT count(*) FROM PERSONAS"));
                std::cout << "NOTE en wal" << std::endl;
                esperarOrden();
                db.close();
                std::cout << "1" << std::endl;
            } else if (w.size() == 4 && w[0] == QLatin1String("BLOQUEAR")) {
                const int fd = ::open(QFile::encodeName(w[1]).constData(), O_RDWR);
                if (fd < 0 || !bloquear(fd, F_WRLCK, w[2].toInt(), w[3].toInt())) {
                    std::cout << "BOX error|no se pudo bloquear" << std::endl << "0" << std::endl;
                    if (fd >= 0) ::close(fd);
                    continue;
                }
                std::cout << "NOTE bloqueado" << std::endl;
                esperarOrden();
                bloquear(fd, F_UNLCK, w[2].toInt(), w[3].toInt());
                ::close(fd);
                std::cout << "1" << std::endl;
            } else {
                std::cout << "ERROR" << std::endl;
            }
        } catch (const RuntimeError& e) {
            std::cout << "BOX error|" << e.description().toStdString() << std::endl;
            std::cout << "0" << std::endl;
        }
    }
    return 0;
}
