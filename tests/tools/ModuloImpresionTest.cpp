#include "ModuloImpresion.h"
#include "CarpetaModulo.h"
#include "DatosModulo.h"
#include "ImpresoDeclaracion.h"
#include "LectorDatos.h"

#include "core/Database.h"
#include "library/IniFile.h"
#include "support/TestFolders.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <thread>
#include <tuple>

using namespace datos_modulo;

TEST(ModuloImpresion, PrintsAModel300ReturnToPdfWithAnEmptyErrorFile) {
    CarpetaModulo m;
    m.datos(fichero(bloqueModelo300(m.entrada, "12345678Z")));
    QString err;
    ASSERT_EQ(m.ejecutar({m.parametros()}, &err), 0) << err.toStdString();
    ASSERT_TRUE(QFile::exists(m.ruta("ORV errores.txt")));
    EXPECT_EQ(leer(m.ruta("ORV errores.txt")), QByteArray());

    const QString texto = textoPdf(m.pdf());
    for (const char* esperado :
         {"12345678Z", "Periodo: 1er TRIMESTRE", "Ejercicio: 2007", "Modelo 300", "12.500,00", "2.000,00",
          "45,75", "20.450,75", "16,12", "20.466,87", "9.800,50", "-123,45", "10.666,37", "1.234.567,89",
          "16,00", "Iñaki Etxeberria Peña", "Ejemplar para el interesado", "Ejemplar para la Administración",
          "En Lugar, a 15 de abril de 2007"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // One page per copy: one for the taxpayer and two for the authority.
    EXPECT_EQ(paginasPdf(m.pdf()), 3);
}

TEST(ModuloImpresion, PrintsEveryReturnOfAJointRunInBasque) {
    CarpetaModulo m;
    auto lineas = bloqueModelo300(m.entrada, "12345678Z");
    const auto otra = bloqueModelo300(m.entrada, "B2000000C", 2);
    lineas.insert(lineas.end(), otra.begin(), otra.end());
    m.datos(fichero(lineas));
    ASSERT_EQ(m.ejecutar({m.parametros({{"IDIOMA", "E"}, {"COPIASADMINISTRACION", "0"}})}), 0);
    EXPECT_TRUE(m.errores().empty());
    const QString texto = textoPdf(m.pdf());
    EXPECT_EQ(paginasPdf(m.pdf()), 2);
    for (const char* esperado : {"IFZ: 12345678Z", "IFZ: B2000000C", "Aldia: 1. HIRUHILEKOA",
                                 "Ekitaldia: 2007", "Interesdunarentzako alea"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(texto.contains("Periodo"));
    // The Basque form names the tax identification number as the Basque forms do.
    EXPECT_FALSE(texto.contains("NIF"));
}

TEST(ModuloImpresion, ReadsBackEveryBoxWithItsValueAndSign) {
    const auto f = formato("MI_FORMATO_ENTRADA");
    auto lineas = bloqueModelo300(f, "12345678Z");
    lineas.push_back(registro(f, "P00N0", {{"CASILLA", "50"}, {"SIGNO", "-"}, {"DIGITOS", "12"}}));
    lineas.push_back(
        registro(f, "P00D2",
                 {{"CASILLA", "51"}, {"SIGNO", "+"}, {"ENTERO", "3"}, {"PUNTO", "."}, {"DECIMALES", "05"}}));
    lineas.push_back(
        registro(f, "P00P3", {{"CASILLA", "52"}, {"ENTERO", "-5"}, {"PUNTO", "."}, {"DECIMALES", "125"}}));
    lineas.push_back(registro(f, "P00TX", {{"CASILLA", "53"}, {"TEXTO", "  con blancos"}}));
    lineas.push_back(registro(f, "P00MR", {{"CASILLA", "54"}, {"MARCA", "X"}}));
    lineas.push_back(registro(f, "P00EP", {{"CASILLA", "55"}, {"EPIGRAFE", "165310"}}));
    lineas.push_back(
        registro(f, "F01", {{"CLASE", "E"}, {"SERIE", " A"}, {"PRIMERO", "1"}, {"ULTIMO", "250"}}));
    lineas.push_back(registro(f, "F01", {{"CLASE", "R"}, {"SERIE", "B"}, {"PRIMERO", "3"}, {"ULTIMO", "9"}}));
    lineas.push_back(registro(f, "T01", {{"CNAE", "4711"}, {"IMP_TOT", "1000"}, {"PORC", "12500"}}));
    const LecturaDatos l = leerFicheroDatos(f, fichero(lineas), "C");
    ASSERT_FALSE(l.booHayGrave());
    ASSERT_EQ(l.declaraciones.size(), 1u);
    const DeclaracionLeida& d = l.declaraciones[0];
    EXPECT_EQ(d.strCampo("NIF"), "12345678Z");
    EXPECT_EQ(d.strCampo("NOMBRE"), QString::fromUtf8("Iñaki Etxeberria Peña"));
    struct Caso {
        int casilla;
        const char* plano;
        const char* impreso;
    };
    const Caso casos[] = {{2, "12500", "12.500,00"},
                          {8, "45.75", "45,75"},
                          {37, "-123.45", "-123,45"},
                          {45, "1234567.89", "1.234.567,89"},
                          {46, "16", "16,00"},
                          {50, "-12", "-12"},
                          {51, "3.05", "3,05"},
                          {52, "-5.125", "-5,125"},
                          {53, "  con blancos", "  con blancos"},
                          {54, "X", "X"},
                          {55, "165310", "165310"}};
    for (const Caso& c : casos) {
        const CasillaLeida* leida = d.casilla(c.casilla);
        ASSERT_NE(leida, nullptr) << c.casilla;
        EXPECT_EQ(leida->strValorPlano(), c.plano) << c.casilla;
        EXPECT_EQ(strValorCasilla(*leida), QString::fromUtf8(c.impreso)) << c.casilla;
    }
    EXPECT_EQ(d.casillas.size(), casillasModelo300().size() + 7);
    ASSERT_EQ(d.series.size(), 2u);
    EXPECT_EQ(d.series[0].strSerie.left(2), " A");
    EXPECT_EQ(d.series[1].lngUltimo, 9);
    ASSERT_EQ(d.prorratas.size(), 1u);
    EXPECT_EQ(d.prorratas[0].strCnae, "4711");
    EXPECT_EQ(d.prorratas[0].importeTotal.strValorPlano(), "10");
    EXPECT_EQ(d.prorratas[0].porcentaje.strValorPlano(), "12.5");
}

// Every kind of corruption is a grave finding on the line where it is, and
// nothing is read from a line that does not fit its record.
TEST(ModuloImpresion, CorruptedDataFilesGiveGraveFindingsOnTheirLines) {
    const auto f = formato("MI_FORMATO_ENTRADA");
    const std::vector<QString> bien = bloqueModelo300(f, "12345678Z");
    const QByteArray correcto = fichero(bien);
    auto cambiar = [&](int linea, const std::function<void(QByteArray&)>& cambio) {
        QList<QByteArray> l = correcto.split('\n');
        cambio(l[linea - 1]);
        return l.join('\n');
    };
    struct Caso {
        const char* nombre;
        QByteArray bytes;
        std::vector<int> lineas; // lines of the grave findings, in order
    };
    auto sinLinea = [&](int n) {
        auto l = bien;
        l.erase(l.begin() + n - 1);
        return fichero(l);
    };
    auto intercambiar = [&](int a, int b) {
        auto l = bien;
        std::swap(l[a - 1], l[b - 1]);
        return fichero(l);
    };
    auto repetir = [&](int n) {
        auto l = bien;
        l.insert(l.begin() + n, l[n - 1]);
        return fichero(l);
    };
    const Caso casos[] = {
        {"header out of order", intercambiar(3, 4), {4}},
        {"box before the header", intercambiar(5, 6), {6}},
        {"letter in a number field", cambiar(7, [](QByteArray& b) { b[10] = 'X'; }), {7}},
        {"short line", cambiar(8, [](QByteArray& b) { b.remove(10, 4); }), {8}},
        {"byte outside Windows-1252", cambiar(9, [](QByteArray& b) { b[1] = char(0x81); }), {9}},
        {"control character in a text", cambiar(2, [](QByteArray& b) { b[8] = '\t'; }), {2}},
        {"line ending in LF alone", cambiar(6, [](QByteArray& b) { b.chop(1); }), {6}},
        {"last line without its end", correcto.chopped(2), {static_cast<int>(bien.size())}},
        {"unknown record type", cambiar(7, [](QByteArray& b) { b[0] = 'Q'; }), {7}},
        {"record before the first R01", intercambiar(1, 2), {1}},
        {"missing R05", sinLinea(4), {1}},
        {"header record twice", repetir(3), {4}},
        {"box given twice", repetir(7), {8}},
        {"box number 0", cambiar(7, [](QByteArray& b) { b.replace(5, 3, "000"); }), {7}},
        {"sign that is neither + nor -", cambiar(7, [](QByteArray& b) { b[8] = '*'; }), {7}},
        {"empty file", QByteArray(), {0}},
    };
    for (const Caso& c : casos) {
        const LecturaDatos l = leerFicheroDatos(f, c.bytes, "C");
        std::vector<int> graves;
        for (const Hallazgo& h : l.hallazgos) {
            EXPECT_EQ(h.strTipo, kGrave) << c.nombre;
            EXPECT_FALSE(h.strTexto.isEmpty()) << c.nombre;
            graves.push_back(h.intLinea);
        }
        EXPECT_EQ(graves, c.lineas) << c.nombre;
    }
}

// A word longer than its line goes on over the lines it needs, broken where
// each line ends: the longest texts of one word in the widest capitals (a
// pro-rata remark of a 390, a box text) print whole, every character of them.
TEST(ModuloImpresion, AWordLongerThanItsLineIsBrokenAcrossLines) {
    struct Caso {
        const char* nombre;
        const char* registro;
        const char* campo;
        QString palabra;
    };
    const Caso casos[] = {
        {"pro-rata remark of 90", "T01", "OBS", QString(90, QLatin1Char('W'))},
        {"pro-rata remark of 100", "T01", "OBS", QString(100, QLatin1Char('W'))},
        {"pro-rata remark of 100 M", "T01", "OBS", QString(100, QLatin1Char('M'))},
        {"box text of 100", "P00TX", "TEXTO", QString(100, QLatin1Char('W'))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CarpetaModulo m;
        auto lineas = bloqueModelo300(m.entrada, "12345678Z");
        lineas.front() = registro(m.entrada, "R01",
                                  {{"NIF", "12345678Z"},
                                   {"NOMBRE", "Iñaki Etxeberria Peña"},
                                   {"MODELO", "390"},
                                   {"EJERCICIO", "2007"},
                                   {"PERIODO", "0"},
                                   {"SECUENCIA", "1"},
                                   {"IDIOMA", "C"}});
        if (qstrcmp(c.registro, "T01") == 0)
            lineas.push_back(registro(m.entrada, "T01",
                                      {{"CNAE", "165310"},
                                       {"IMP_TOT", "1000000"},
                                       {"IMP_DED", "800000"},
                                       {"TIPO", "G"},
                                       {"PORC", "80000"},
                                       {"OBS", c.palabra}}));
        else
            lineas.insert(lineas.end() - 1,
                          registro(m.entrada, c.registro, {{"CASILLA", "53"}, {c.campo, c.palabra}}));
        m.datos(fichero(lineas));
        QString err;
        ASSERT_EQ(m.ejecutar({m.parametros({{"COPIASADMINISTRACION", "0"}})}, &err), 0) << err.toStdString();
        EXPECT_TRUE(m.errores().empty());
        const QString texto = textoPdf(m.pdf());
        // Every character, in order, over lines of their own: the whole
        // word once the lines are joined, and on no one line.
        QString seguido = texto;
        seguido.remove(QRegularExpression(QStringLiteral("\\s+")));
        const QRegularExpression entera(
            QStringLiteral("(?<!%1)%1{%2}(?!%1)").arg(c.palabra.front()).arg(c.palabra.size()));
        int veces = 0;
        for (auto i = entera.globalMatch(seguido); i.hasNext(); i.next())
            ++veces;
        EXPECT_EQ(veces, 1) << texto.toStdString();
        EXPECT_FALSE(texto.contains(c.palabra)) << "not broken";
    }
}

// A part of the form that cannot be placed on a page (here every line of a
// page lower than a line) is told back, each part once it is met: the run
// then fails openly instead of printing a form with the part left out.
TEST(ModuloImpresion, APartThatCannotBePlacedIsToldBack) {
    CarpetaModulo m;
    const LecturaDatos leida =
        leerFicheroDatos(m.entrada, fichero(bloqueModelo300(m.entrada, "12345678Z")), QStringLiteral("C"));
    ASSERT_FALSE(leida.booHayGrave());
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(m.ruta("bajo.pdf"));
    impresora.setPageSize(QPageSize(QSizeF(150, 3), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    impresora.setPageMargins(QMarginsF(0, 0, 0, 0));
    QStringList noColocados;
    dibujarImpresos(impresora, leida.declaraciones, 1, 0, QStringLiteral("C"), DescripcionesImpreso(),
                    noColocados);
    for (const char* parte : {"Impuesto sobre el Valor Añadido - Modelo 300", "Declarante", "[002]", "[045]"})
        EXPECT_TRUE(noColocados.contains(QString::fromUtf8(parte))) << parte;
}

TEST(ModuloImpresion, AGraveFindingGoesToTheErrorFileAndNothingIsProduced) {
    CarpetaModulo m;
    QByteArray bytes = fichero(bloqueModelo300(m.entrada, "12345678Z"));
    bytes[bytes.indexOf("P00IM") + 10] = 'X'; // line 6
    m.datos(bytes);
    ASSERT_EQ(m.ejecutar({m.parametros()}), 0);
    const auto errores = m.errores();
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(std::get<0>(errores[0]), "GRV");
    EXPECT_EQ(std::get<1>(errores[0]), 6);
    EXPECT_TRUE(std::get<2>(errores[0]).contains("IMPORTE")) << std::get<2>(errores[0]).toStdString();
    EXPECT_FALSE(QFile::exists(m.pdf()));

    // The same in Basque, and for an Internet run: no Internet file.
    const QString internet = m.ruta("Internet/300_2007T01_12345678Z.txt");
    ASSERT_EQ(m.ejecutar({m.parametros({{"IDIOMA", "E"}, {"FICHEROINTERNET", internet}})}), 0);
    ASSERT_EQ(m.errores().size(), 1u);
    EXPECT_TRUE(std::get<2>(m.errores()[0]).contains("ez da zenbakia"));
    EXPECT_FALSE(QFile::exists(internet));
}

TEST(ModuloImpresion, WritesTheInternetFileOnlyWhenNothingIsGrave) {
    CarpetaModulo m;
    const QByteArray bytes = fichero(bloqueModelo300(m.entrada, "12345678Z"));
    m.datos(bytes);
    const QString internet = m.ruta("Internet/300_2007T01_12345678Z.txt");
    ASSERT_EQ(m.ejecutar({m.parametros({{"FICHEROINTERNET", internet}, {"COPIASINTERESADO", "0"}})}), 0);
    EXPECT_TRUE(m.errores().empty());
    EXPECT_EQ(leer(internet), bytes);
    const auto permisos = QFile::permissions(internet);
    EXPECT_TRUE(permisos.testFlag(QFile::ReadOwner) && permisos.testFlag(QFile::WriteOwner));
    EXPECT_FALSE(permisos & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
    EXPECT_FALSE(QFile::exists(m.pdf()));
    EXPECT_TRUE(QDir(m.ruta("Internet")).entryList(QDir::Files).size() == 1) << "no temporary file left";
}

TEST(ModuloImpresion, ExitsNonZeroWhenItCannotRun) {
    CarpetaModulo m;
    m.datos(fichero(bloqueModelo300(m.entrada, "12345678Z")));
    const QString bueno = m.parametros();
    struct Caso {
        const char* nombre;
        QStringList args;
    };
    const QString sinErrores = m.ruta("sin errores.ini");
    IniFile::write(sinErrores, "Parametros", "FICHERODATOS", m.ruta("ORV datos.txt"));
    const QString errorImposible = m.ruta("imposible.ini");
    IniFile::write(errorImposible, "Parametros", "FICHERODATOS", m.ruta("ORV datos.txt"));
    IniFile::write(errorImposible, "Parametros", "FICHEROERRORES", m.ruta("no existe/errores.txt"));
    const Caso casos[] = {
        {"no argument", {}},
        {"two arguments", {bueno, bueno}},
        {"missing parameter file", {m.ruta("no existe.ini")}},
        {"no error file named", {sinErrores}},
        {"error file cannot be written", {errorImposible}},
    };
    for (const Caso& c : casos) {
        QString err;
        EXPECT_GT(m.ejecutar(c.args, &err), 0) << c.nombre;
        EXPECT_FALSE(err.trimmed().isEmpty()) << c.nombre;
    }
    // Without its reference database the module cannot check anything.
    QFile::remove(m.ruta("QARNOR06.MDB"));
    EXPECT_GT(m.ejecutar({bueno}), 0);
}

TEST(ModuloImpresion, AMissingDataFileIsAGraveFindingNotAFailureToRun) {
    CarpetaModulo m;
    ASSERT_EQ(m.ejecutar({m.parametros()}), 0);
    const auto errores = m.errores();
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(std::get<0>(errores[0]), "GRV");
    EXPECT_TRUE(std::get<2>(errores[0]).contains("No se puede leer el fichero de datos"));
}

// Only a print that produced its forms is a filed run: asking for no copies,
// closing the preview without printing, a PDF that could not be written
// whole (a full disk) and a PDF name already taken are grave findings; no
// PDF, no part of one, and an earlier run's PDF left as it was. A module
// that took the PDF's name itself gives it back; the name a filing run took
// for it stays the run's to give back.
TEST(ModuloImpresion, APrintThatProducedNothingIsAGraveFinding) {
    struct Caso {
        const char* nombre;
        std::vector<std::pair<const char*, QString>> parametros;
        const char* texto;
    };
    const Caso casos[] = {
        {"no copies",
         {{"COPIASINTERESADO", "0"}, {"COPIASADMINISTRACION", "0"}},
         "No se ha pedido ninguna copia"},
        {"preview closed", {{"PREVISUALIZAR", "X"}}, "Se ha cerrado la vista previa sin imprimir"},
        {"disk full", {}, "No se ha podido escribir entero el fichero"},
        {"name taken", {}, "Ya existe el fichero"},
    };
    // Who names the PDF: the filing run (a name it took, or one it did not
    // take), or the module itself.
    enum class Nombre { Tomado, NoTomado, DelModulo };
    for (const Caso& c : casos)
        for (const Nombre nombre : {Nombre::Tomado, Nombre::NoTomado, Nombre::DelModulo}) {
            const bool ocupado = c.nombre == std::string("name taken");
            if (ocupado && nombre != Nombre::NoTomado) continue;
            SCOPED_TRACE(std::string(c.nombre) + " " + std::to_string(static_cast<int>(nombre)));
            CarpetaModulo m;
            m.datos(fichero(bloqueModelo300(m.entrada, "12345678Z")));
            const QString anterior = ocupado ? m.pdf() : m.ruta("ORVIMP-20071015-103011.PDF");
            {
                QFile f(anterior);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("anterior");
            }
            if (nombre == Nombre::Tomado) {
                QFile f(m.pdf());
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::NewOnly));
            }
            auto cambios = c.parametros;
            if (nombre == Nombre::DelModulo) cambios.push_back({"FICHEROPDF", QString()});
            const QString parametros = m.parametros(cambios);
            if (c.nombre == std::string("preview closed")) {
                // The preview runs in this process: closed as a user closes it.
                QTimer cerrar;
                QObject::connect(&cerrar, &QTimer::timeout, [] {
                    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
                });
                cerrar.start(50);
                ASSERT_EQ(intEjecutarModulo({parametros}, m.carpeta), 0);
            } else if (c.nombre == std::string("disk full")) {
                // No file of the module may grow past 8 KiB: the PDF's end fails.
                QProcess p;
                p.start(QStringLiteral("/bin/sh"),
                        {QStringLiteral("-c"),
                         QStringLiteral("ulimit -f 16; trap '' XFSZ; exec \"$0\" \"$@\""), m.modulo(),
                         parametros});
                ASSERT_TRUE(p.waitForFinished(60000));
                ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
            } else {
                ASSERT_EQ(m.ejecutar({parametros}), 0);
            }
            const auto errores = m.errores();
            ASSERT_EQ(errores.size(), 1u);
            EXPECT_EQ(std::get<0>(errores[0]), "GRV");
            EXPECT_TRUE(std::get<2>(errores[0]).contains(QString::fromUtf8(c.texto)))
                << std::get<2>(errores[0]).toStdString();
            EXPECT_EQ(leer(anterior), "anterior");
            // Only the earlier file, and the name the filing run took, still empty.
            QStringList pdfs{QFileInfo(anterior).fileName()};
            if (nombre == Nombre::Tomado) pdfs << QFileInfo(m.pdf()).fileName();
            pdfs.sort();
            EXPECT_EQ(QDir(m.carpeta).entryList({QStringLiteral("ORVIMP-*")}, QDir::Files, QDir::Name), pdfs);
            if (nombre == Nombre::Tomado) {
                EXPECT_EQ(QFileInfo(m.pdf()).size(), 0);
            }
            EXPECT_EQ(QDir(m.carpeta).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());
        }
}

// Two running copies of one program folder that print in the same second
// each get a PDF of their own: the name is taken by creating the file, so
// no two takers get one name, an earlier file is never one of them, and the
// module puts the whole PDF in the place of the empty file that held it.
TEST(ModuloImpresion, CopiesPrintingInTheSameSecondEachGetAPdfOfTheirOwn) {
    const QDateTime momento(QDate(2007, 10, 15), QTime(10, 30, 12));
    CarpetaModulo m;
    m.datos(fichero(bloqueModelo300(m.entrada, "12345678Z")));
    {
        QFile f(m.pdf());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }

    // The naming raced from several threads at one moment.
    constexpr int kTomadores = 8;
    std::vector<QString> nombres(kTomadores);
    std::vector<FicheroRetenido> reservas(kTomadores);
    {
        std::vector<std::thread> hilos;
        for (int i = 0; i < kTomadores; ++i)
            hilos.emplace_back([&, i] {
                reservas[i] = reservarPdfImpresion(m.carpeta, QStringLiteral("PDF"), momento);
                nombres[i] = reservas[i].ruta();
            });
        for (auto& h : hilos)
            h.join();
    }
    const std::set<QString> distintos(nombres.begin(), nombres.end());
    EXPECT_EQ(distintos.size(), static_cast<size_t>(kTomadores));
    EXPECT_FALSE(distintos.count(m.pdf()));
    for (const QString& n : nombres) {
        EXPECT_TRUE(n.startsWith(m.ruta("ORVIMP-20071015-103012-"))) << n.toStdString();
        EXPECT_TRUE(QFileInfo(n).isFile()) << n.toStdString();
        EXPECT_EQ(QFileInfo(n).size(), 0) << n.toStdString();
    }
    EXPECT_EQ(leer(m.pdf()), "anterior");

    // Two modules at once, each with a name its run took; two more that
    // name their own PDF by the clock.
    auto parametros = [&](int i, const QString& pdf) {
        const QString propios = m.ruta(QStringLiteral("parametros %1.txt").arg(i));
        QFile::remove(propios);
        QFile::rename(m.parametros({{"FICHEROERRORES", m.ruta(QStringLiteral("errores %1.txt").arg(i))},
                                    {"FICHEROPDF", pdf}}),
                      propios);
        return propios;
    };
    std::vector<std::unique_ptr<QProcess>> modulos;
    for (int i = 0; i < 4; ++i) {
        modulos.push_back(std::make_unique<QProcess>());
        modulos.back()->setProgram(m.modulo());
        modulos.back()->setArguments({parametros(i, i < 2 ? nombres[static_cast<size_t>(i)] : QString())});
    }
    for (auto& p : modulos)
        p->start();
    for (int i = 0; i < 4; ++i) {
        QProcess& p = *modulos[static_cast<size_t>(i)];
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
        EXPECT_EQ(leer(m.ruta(QStringLiteral("errores %1.txt").arg(i))), QByteArray()) << i;
    }
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(textoPdf(nombres[static_cast<size_t>(i)]).contains("12345678Z")) << i;
    // The names still held by no module stay empty until their runs give
    // them back, and then go; every other PDF is whole and the earlier one
    // untouched.
    int llenos = 0, vacios = 0;
    for (const QFileInfo& f : QDir(m.carpeta).entryInfoList({QStringLiteral("ORVIMP-*")}, QDir::Files)) {
        if (f.size() == 0) {
            EXPECT_TRUE(distintos.count(f.filePath())) << f.filePath().toStdString();
            ++vacios;
        } else if (f.filePath() != m.pdf()) {
            EXPECT_TRUE(leer(f.filePath()).startsWith("%PDF")) << f.filePath().toStdString();
            ++llenos;
        }
    }
    EXPECT_EQ(vacios, kTomadores - 2);
    reservas.clear();
    EXPECT_EQ(llenos, 4);
    EXPECT_EQ(leer(m.pdf()), "anterior");
    EXPECT_EQ(QDir(m.carpeta).entryList({QStringLiteral("ORVIMP-*")}, QDir::Files).size(), 5);
}
