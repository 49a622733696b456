// What printed filings that were killed leave in the program folder, with
// real processes: the run's empty PDF name and the print module's working
// file go at the next start, while whatever a running copy holds, and the
// forms, stay.
#include "CarpetaModulo.h"
#include "DatosModulo.h"

#include "core/LockedFile.h"
#include "library/SalidaImpresion.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>

using namespace datos_modulo;

namespace {

QStringList ficheros(const CarpetaModulo& m, const QString& patron) {
    return QDir(m.carpeta).entryList({patron}, QDir::Files, QDir::Name);
}

// True when another process holds a lock on the file.
bool retenido(const QString& ruta) {
    LockedFile f;
    return f.open(ruta, O_RDWR | O_NOFOLLOW) && f.heldByOther();
}

// The file matching patron that is not among antes once somebody holds it;
// "" when none came in time.
QString nuevoRetenido(const CarpetaModulo& m, const QString& patron, const QStringList& antes) {
    const QDeadlineTimer plazo(30000);
    while (!plazo.hasExpired()) {
        for (const QString& n : ficheros(m, patron))
            if (!antes.contains(n) && retenido(m.ruta(n))) return n;
        QThread::msleep(20);
    }
    return QString();
}

// A copy of the program that took its run's PDF name and holds it.
struct Retenedor {
    QProcess proceso;
    QString pdf;
    explicit Retenedor(const CarpetaModulo& m) {
        proceso.start(QStringLiteral(ORV_RETENEDOR_PDF), {m.carpeta});
        if (proceso.waitForReadyRead(30000))
            pdf = QFileInfo(QString::fromLocal8Bit(proceso.readLine().trimmed())).fileName();
    }
    ~Retenedor() {
        proceso.kill();
        proceso.waitForFinished(10000);
    }
};

// The module of a run, its preview open: it waits there until it is killed.
struct ModuloEnVistaPrevia {
    QProcess proceso;
    ModuloEnVistaPrevia(const CarpetaModulo& m, int n, const QString& pdf) {
        const QString parametros = m.ruta(QStringLiteral("parametros %1.txt").arg(n));
        QFile::rename(m.parametros({{"FICHEROERRORES", m.ruta(QStringLiteral("errores %1.txt").arg(n))},
                                    {"PREVISUALIZAR", QStringLiteral("X")},
                                    {"FICHEROPDF", pdf.isEmpty() ? QString() : m.ruta(pdf)}}),
                      parametros);
        proceso.start(m.modulo(), {parametros});
    }
    void matar() {
        proceso.kill();
        proceso.waitForFinished(10000);
    }
    ~ModuloEnVistaPrevia() { matar(); }
};

} // namespace

TEST(ImpresionInterrumpida, LoQueDejaUnaCopiaMuertaSeBorraAlArrancarYLoQueRetieneUnaVivaNo) {
    CarpetaModulo m;
    m.datos(fichero(bloqueModelo300(m.entrada, "12345678Z")));
    const QString pdfs = QStringLiteral("ORVIMP-*.PDF"), temporales = QStringLiteral("ORVIMP-*.tmp");
    // Forms of an earlier run, and a name this process holds.
    const QString formularios = QStringLiteral("ORVIMP-20071015-103011.PDF");
    {
        QFile f(m.ruta(formularios));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 formularios");
    }
    const FicheroRetenido propio =
        reservarPdfImpresion(m.carpeta, QDateTime(QDate(2007, 10, 15), QTime(10, 30, 12)));
    ASSERT_EQ(QFileInfo(propio.ruta()).fileName(), QStringLiteral("ORVIMP-20071015-103012.PDF"));

    // A: the program is killed while its module's preview is open, then the module.
    Retenedor programaA(m);
    ASSERT_FALSE(programaA.pdf.isEmpty());
    QStringList antes = ficheros(m, temporales);
    ModuloEnVistaPrevia moduloA(m, 1, programaA.pdf);
    const QString temporalA = nuevoRetenido(m, temporales, antes);
    ASSERT_FALSE(temporalA.isEmpty());
    // B: a module that named its own PDF, killed in its preview.
    antes = ficheros(m, temporales);
    const QStringList pdfsAntes = ficheros(m, pdfs);
    ModuloEnVistaPrevia moduloB(m, 2, QString());
    const QString temporalB = nuevoRetenido(m, temporales, antes);
    const QString pdfB = nuevoRetenido(m, pdfs, pdfsAntes);
    ASSERT_FALSE(temporalB.isEmpty());
    ASSERT_FALSE(pdfB.isEmpty());
    // C: a copy that goes on running, its module's preview open.
    Retenedor programaC(m);
    ASSERT_FALSE(programaC.pdf.isEmpty());
    antes = ficheros(m, temporales);
    ModuloEnVistaPrevia moduloC(m, 3, programaC.pdf);
    const QString temporalC = nuevoRetenido(m, temporales, antes);
    ASSERT_FALSE(temporalC.isEmpty());

    QStringList todos{formularios,   QFileInfo(propio.ruta()).fileName(),
                      programaA.pdf, temporalA,
                      pdfB,          temporalB,
                      programaC.pdf, temporalC};
    todos.sort();
    auto enCarpeta = [&] {
        QStringList l = ficheros(m, QStringLiteral("ORVIMP-*"));
        l.sort();
        return l;
    };
    ASSERT_EQ(enCarpeta(), todos);

    // A's program is gone: the name it took stays while its module works on it.
    programaA.proceso.kill();
    ASSERT_TRUE(programaA.proceso.waitForFinished(10000));
    LimpiarImpresionesInterrumpidas(m.carpeta);
    EXPECT_EQ(enCarpeta(), todos);

    // Both modules killed: the next start removes what A and B left.
    moduloA.matar();
    moduloB.matar();
    LimpiarImpresionesInterrumpidas(m.carpeta);
    for (const QString& n : {programaA.pdf, temporalA, pdfB, temporalB})
        todos.removeOne(n);
    EXPECT_EQ(enCarpeta(), todos);
    EXPECT_EQ(leer(m.ruta(formularios)), "%PDF-1.4 formularios");

    // C ends too, without giving anything back: only the forms and the name
    // this process holds are left.
    moduloC.matar();
    programaC.proceso.kill();
    ASSERT_TRUE(programaC.proceso.waitForFinished(10000));
    LimpiarImpresionesInterrumpidas(m.carpeta);
    QStringList quedan{formularios, QFileInfo(propio.ruta()).fileName()};
    quedan.sort();
    EXPECT_EQ(enCarpeta(), quedan);
}
