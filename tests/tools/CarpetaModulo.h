#pragma once

// A program folder of its own for the print module, as installed: the
// reference database and the module in MODIMP, under a path with blanks;
// the parameter file written through the INI engine, the module run as a
// program, its error file and the text of its PDF read back.
#include "components/impl/GestorFicherosBD.h"
#include "core/Database.h"
#include "library/IniFile.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>
#include <utility>
#include <vector>

namespace datos_modulo {

inline QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline GestorFicherosBD formato(const char* nombre) {
    Database bd;
    bd.open(buildProgramPath("QARNOR06.MDB"), Database::OpenMode::ReadOnly);
    GestorFicherosBD f;
    EXPECT_TRUE(f.booCargarFormato(bd, QLatin1String(nombre)));
    return f;
}

// A program folder with the reference database and the module in MODIMP,
// as installed; its path holds blanks.
struct CarpetaModulo {
    QTemporaryDir raiz;
    QString carpeta;
    GestorFicherosBD entrada = formato("MI_FORMATO_ENTRADA");
    GestorFicherosBD log = formato("MI_FORMATO_LOG");

    CarpetaModulo() {
        carpeta = raiz.path() + "/Programa con blancos";
        QDir().mkpath(carpeta + "/MODIMP");
        QFile::copy(buildProgramPath("QARNOR06.MDB"), carpeta + "/QARNOR06.MDB");
        QFile::copy(ORV_QJKORT06, modulo());
    }
    QString modulo() const { return carpeta + "/MODIMP/QJKORT06.EXE"; }
    // The PDF file the run names for its forms.
    QString pdf() const { return ruta("ORVIMP-20071015-103012.PDF"); }
    QString ruta(const QString& nombre) const { return carpeta + "/" + nombre; }

    // The parameter file as the program writes it, through the INI engine.
    QString parametros(const std::vector<std::pair<const char*, QString>>& cambios = {}) const {
        std::vector<std::pair<const char*, QString>> claves{{"FICHERODATOS", ruta("ORV datos.txt")},
                                                            {"FICHEROERRORES", ruta("ORV errores.txt")},
                                                            {"FICHEROINTERNET", ""},
                                                            {"COPIASINTERESADO", "1"},
                                                            {"COPIASADMINISTRACION", "2"},
                                                            {"IMPRESORA", "PDF"},
                                                            {"ORV", "S"},
                                                            {"IDIOMA", "C"},
                                                            {"TIPO_ORIGEN", "I"},
                                                            {"PREVISUALIZAR", ""},
                                                            {"FICHEROPDF", pdf()}};
        for (const auto& [clave, valor] : cambios)
            for (auto& c : claves)
                if (qstrcmp(c.first, clave) == 0) c.second = valor;
        const QString ini = ruta("ORV parametros.txt");
        QFile::remove(ini);
        for (const auto& [clave, valor] : claves)
            EXPECT_TRUE(IniFile::write(ini, "Parametros", clave, valor));
        return ini;
    }
    void datos(const QByteArray& bytes) const {
        QFile f(ruta("ORV datos.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    int ejecutar(const QStringList& args, QString* salidaError = nullptr) const {
        QProcess p;
        p.start(modulo(), args);
        if (!p.waitForFinished(60000)) return -1;
        if (salidaError) *salidaError = QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

    // The error file read back with its format: (TIPO_ERROR, LINEA, TEXTO).
    std::vector<std::tuple<QString, int, QString>> errores() const {
        std::vector<std::tuple<QString, int, QString>> r;
        for (const QByteArray& b : leer(ruta("ORV errores.txt")).split('\n')) {
            if (b.isEmpty()) continue;
            EXPECT_TRUE(b.endsWith('\r'));
            const auto l = log.leerLinea(b.chopped(1));
            EXPECT_TRUE(l.booValida());
            r.emplace_back(l.campo("TIPO_ERROR")->strTexto,
                           static_cast<int>(l.campo("LINEA")->numero.value_or(-1)),
                           l.campo("TEXTO")->strTexto);
        }
        return r;
    }
};

inline QString textoPdf(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
inline int paginasPdf(const QString& pdf) {
    return textoPdf(pdf).count(QChar('\f'));
}

} // namespace datos_modulo
