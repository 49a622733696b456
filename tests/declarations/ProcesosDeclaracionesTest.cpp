// Two running copies of the program, as real processes on one program
// folder, creating returns of the same declarant and period at once.
#include "../declarants/Entorno.h"
#include "core/Database.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Reads the copy's output lines until one equals linea; false after the time limit.
bool esperarLinea(QProcess& p, QStringList& lineas, const QString& linea) {
    // Keeps every line read so far and stops only once the wanted line is among them, so lines
    // that arrived earlier are neither lost nor skipped.
    while (!lineas.contains(linea)) {
        // Waits, up to 30 seconds, only when no whole line is already buffered. A timeout or a
        // finished process returns false.
        if (!p.canReadLine() && !p.waitForReadyRead(30000)) return false;
        while (p.canReadLine())
            lineas << QString::fromUtf8(p.readLine()).trimmed();
    }
    return true;
}

} // namespace

TEST(DosCopias, CreanDeclaracionesDelMismoPeriodoConNumerosDistintos) {
    TempProgramFolder carpeta;
    CopiarBasesDeDatos(carpeta);
    EscribirInstalacionLocal(carpeta.iniPath(), QStringLiteral("C"));
    {
        // This connection is scoped so it closes before the copies open the same file. It adds the
        // shared declarant "A1" that both copies use.
        Database bd;
        bd.open(carpeta.file(QStringLiteral("QARNOW06.MDB")), Database::OpenMode::ReadWrite);
        bd.exec(QStringLiteral(
            "INSERT INTO PERSONAS (NIF, NOMBRE, SIT_TRIB_RES) VALUES ('A1', 'COMPARTIDO', 'S')"));
    }
    const int n = 25;
    // The copies get this path before the file exists. The test writes the file only after both
    // have printed READY, so both start creating at nearly the same moment.
    const QString inicio = carpeta.file(QStringLiteral("inicio"));
    QProcess copias[2];
    QStringList salidas[2];
    for (QProcess& p : copias) {
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(ORV_DECLARACIONES_PROBE), {carpeta.path(), QString::number(n), inicio});
    }
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(esperarLinea(copias[i], salidas[i], QStringLiteral("READY")))
            << salidas[i].join('\n').toStdString();
    // Both copies are READY, so writing the file here releases them together.
    carpeta.writeFile(QStringLiteral("inicio"), "1");
    QList<int> secuencias;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(copias[i].waitForFinished(60000));
        EXPECT_EQ(copias[i].exitCode(), 0);
        // The rest of each copy's output is appended to the lines already read while waiting for
        // READY.
        salidas[i] << QString::fromUtf8(copias[i].readAll()).split('\n', Qt::SkipEmptyParts);
        for (const QString& l : salidas[i]) {
            EXPECT_FALSE(l.startsWith(QLatin1String("FAIL")) || l.startsWith(QLatin1String("BOX")))
                << l.toStdString();
            if (l.startsWith(QLatin1String("SEQ "))) secuencias << l.mid(4).toInt();
        }
    }
    // Every return got its own number, and every number is stored once in each table.
    ASSERT_EQ(secuencias.size(), 2 * n);
    QList<int> esperadas;
    for (int s = 1; s <= 2 * n; ++s)
        esperadas << s;
    std::sort(secuencias.begin(), secuencias.end());
    EXPECT_EQ(secuencias, esperadas);
    Database bd;
    bd.open(carpeta.file(QStringLiteral("QARNOW06.MDB")), Database::OpenMode::ReadOnly);
    // Both tables must hold 2n distinct numbers for this declarant, model and period.
    for (const char* tabla : {"DECLARACIONES", "DEC_300"})
        EXPECT_EQ(
            bd.scalar(QStringLiteral("SELECT COUNT(DISTINCT SECUENCIA) FROM %1 WHERE DEC_NIF = 'A1' AND "
                                     "MODELO = '300' AND EJERCICIO = '2007' AND PERIODO = '1'")
                          .arg(QLatin1String(tabla)))
                .toInt(),
            2 * n)
            << tabla;
}
