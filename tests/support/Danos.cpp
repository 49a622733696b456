/*
 * Damages a database file in place, one way per Dano value, writing through QFile alone; it also
 * gives each kind of damage a name for test traces. Only the table-page damage opens the file as a
 * database first, to learn where that table's page lies.
 */
#include "Danos.h"

#include "core/Database.h"

#include <QFile>

const char* nombreDano(Dano dano) {
    switch (dano) {
    case Dano::PrimeraPagina:
        return "first page overwritten";
    case Dano::Mitad:
        return "cut to half its size";
    case Dano::Vacio:
        return "emptied to 0 bytes";
    case Dano::PaginaDeTabla:
        return "a table's page zeroed";
    }
    return "";
}

bool danar(const QString& ruta, Dano dano) {
    qint64 pagina = 0, tamano = 0, raiz = 0;
    if (dano == Dano::PaginaDeTabla) {
        Database db;
        db.open(ruta, Database::OpenMode::ReadOnly);
        tamano = db.scalar(QStringLiteral("PRAGMA page_size")).toInt();
        raiz =
            db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'PERSONAS'")).toInt();
        // SQLite numbers pages from 1, so root page N begins at byte (N - 1) * page_size; root 3
        // with 4096-byte pages begins at 8192.
        pagina = (raiz - 1) * tamano;
    }
    QFile f(ruta);
    if (!f.open(QIODevice::ReadWrite)) return false;
    switch (dano) {
    case Dano::PrimeraPagina:
        return f.write(QByteArray(4096, '\xab')) == 4096 && f.flush();
    case Dano::Mitad:
        return f.resize(f.size() / 2);
    case Dano::Vacio:
        return f.resize(0);
    case Dano::PaginaDeTabla:
        // raiz > 1 keeps the first page, which holds the file header, untouched.
        return raiz > 1 && f.seek(pagina) && f.write(QByteArray(tamano, '\0')) == tamano && f.flush();
    }
    return false;
}
