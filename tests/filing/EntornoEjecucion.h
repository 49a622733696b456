#pragma once

// The filing run's fixture: a program folder and a temporary folder whose
// names hold blanks, the real print module under a wrapper that records its
// arguments and the files it was given, and the helpers that answer the
// run's windows as a user would.
#include "EntornoPresentacion.h"

#include "components/ConexionBD.h"
#include "components/GestorPresentaciones.h"
#include "components/impl/GestorErroresBD.h"
#include "core/ProgramPaths.h"
#include "declarants/clsDeclarante.h"
#include "declarations/clsDeclaracion.h"
#include "filing/ClsPresentacion.h"
#include "filing/F_DATOS_BANCARIOS.h"
#include "filing/F_PARAMETROS_IMPRESION.h"
#include "filing/FormaPago.h"
#include "filing/RegistroPresentacion.h"
#include "filing/TrabajoPresentacion.h"
#include "forms/QARNO_MAIN.h"
#include "forms/ServiciosPresentacion.h"
#include "library/IniFile.h"
#include "startup/EntornoArranque.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

inline QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// Answers the modal windows of a run as they open, by their name.
class Contestador {
public:
    explicit Contestador(std::function<void(QWidget*)> responder) : m_responder(std::move(responder)) {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w == m_ultima) return;
            m_ultima = w;
            vistas << w->objectName();
            if (w->objectName() == QLatin1String("F_PROGRESO"))
                for (QLabel* l : w->findChildren<QLabel*>())
                    progreso << l->text();
            // What the message list holds: headings, and their lines indented.
            for (QTreeWidget* arbol : w->findChildren<QTreeWidget*>())
                for (int i = 0; i < arbol->topLevelItemCount(); ++i) {
                    lista << arbol->topLevelItem(i)->text(0);
                    for (int j = 0; j < arbol->topLevelItem(i)->childCount(); ++j)
                        lista << QStringLiteral("  ") + arbol->topLevelItem(i)->child(j)->text(0);
                }
            m_responder(w);
        });
        m_timer.start();
    }
    QStringList vistas;
    QStringList lista;
    QStringList progreso; // the progress window's texts when it was seen

private:
    QTimer m_timer;
    std::function<void(QWidget*)> m_responder;
    QWidget* m_ultima = nullptr;
};

// The parameter dialog answered: place, date, printer "PDF", copies 1 and 2,
// debt recognition ticked; or cancelled.
inline void contestarParametros(QWidget* w, bool aceptar = true) {
    auto* f = dynamic_cast<F_PARAMETROS_IMPRESION*>(w);
    if (w->objectName() == QLatin1String("F_PROGRESO")) return; // it closes by itself
    if (!f) {
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        return;
    }
    if (!aceptar) {
        f->Cmd[1]->click();
        return;
    }
    if (f->booImpresion) {
        f->txtLugar->setText(QStringLiteral("Lugar"));
        f->txtFecha->setText(QStringLiteral("15/04/2007"));
        f->cboImpresora->setCurrentIndex(f->cboImpresora->findText(QStringLiteral("PDF")));
        f->spnInteresado->setValue(1);
        f->spnAdministracion->setValue(2);
        if (f->Chk[0]->isEnabled()) f->Chk[0]->setChecked(true);
    }
    f->Cmd[0]->click();
}

// The user database's filing columns of one return: "FECHA|HORA|DESTINO".
inline QString anotacion(Database& bd, const QString& nif, int secuencia) {
    const QueryResult r = bd.query(QStringLiteral("SELECT COALESCE(FECHA, ''), COALESCE(HORA, ''), "
                                                  "COALESCE(DESTINO, '') FROM DECLARACIONES WHERE DEC_NIF = "
                                                  "? AND SECUENCIA = ?"),
                                   {Value(nif), Value(secuencia)});
    if (r.rows.empty()) return QStringLiteral("<sin fila>");
    return r.rows[0][0].toText() + QLatin1Char('|') + r.rows[0][1].toText() + QLatin1Char('|') +
           r.rows[0][2].toText();
}

// The control digits of the account 2095 0611 .. 9876543210; "" when none fits.
inline QString digitosControl() {
    for (int i = 0; i < 100; ++i) {
        const QString dc = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        if (booCuentaCorrecta(QStringLiteral("2095"), QStringLiteral("0611"), dc,
                              QStringLiteral("9876543210")))
            return dc;
    }
    return QString();
}

// The editor's store handed to the filing of a return the test has stored
// already: nothing stored again, the filing's read in a unit of work of its own.
inline bool yaGuardada(const std::function<void()>& leer) {
    Database::Transaction unidad(*varGlobal().objBDEscritura->dbBaseDatos());
    leer();
    unidad.commit();
    return true;
}

// The filing object's fixture, with a program folder and a temporary
// folder whose names hold blanks, the real print module under a wrapper
// that records its arguments and the files it was given, the error
// component, the screens, and filing registered as at start-up.
struct EntornoEjecucion : EntornoPresentacion {
    EntornoEjecucion() {
        programa = QDir(carpeta.path()).filePath(QStringLiteral("Mis programas/ORV 06"));
        QDir().mkpath(programa + QStringLiteral("/MODIMP"));
        const QString temporal = QDir(carpeta.path()).filePath(QStringLiteral("temp con blancos"));
        QDir().mkpath(temporal);
        QFile::copy(carpeta.file(QStringLiteral("QARNOR06.MDB")), en(QStringLiteral("QARNOR06.MDB")));
        QFile::copy(buildProgramPath(QStringLiteral("MODIMP/QJKORT06.EXE")),
                    en(QStringLiteral("MODIMP/REAL")));
        ProgramPaths::setProgramFolder(programa);
        ProgramPaths::setTempFolder(temporal);
        modulo(QStringLiteral("real"));

        VarGlobal& g = *globales;
        auto errores = std::make_shared<GestorErroresBD>();
        errores->strListaErrores = QStringLiteral("LISTA_ERRORES");
        errores->strMaestroObjetos = QStringLiteral("MAESTRO_OBJETOS");
        errores->strObjetos = QStringLiteral("OBJETOS");
        errores->strRutaBD = carpeta.file(QStringLiteral("QARNOR06.MDB"));
        EXPECT_TRUE(errores->booInicializar());
        g.objGestorErrores = errores;
        g.objGestorPantallas = pantallasDeReferencia();
        RegistrarPresentacion();
        ClsPresentacion::FijarReloj([] { return QDateTime(QDate(2007, 4, 16), QTime(9, 5, 7)); });
    }
    ~EntornoEjecucion() { ClsPresentacion::FijarReloj(nullptr); }

    QString en(const QString& nombre) const { return QDir(programa).filePath(nombre); }

    // The module as the run finds it: "real" runs our module after noting
    // its arguments and copying the files it was given; "falla" exits 3;
    // "mudo" exits 0 and writes no error file; "grave" writes a grave
    // finding; "espera" writes "esperando" beside it and waits (10 seconds
    // at most) for a file "sigue" before it runs our module, as a module
    // does while its preview is open (the preview then prints: the module
    // runs without it); "ninguno" is no module.
    void modulo(const QString& modo) {
        const QString ruta = en(QStringLiteral("MODIMP/QJKORT06.EXE"));
        QFile::remove(ruta);
        if (modo == QLatin1String("ninguno")) return;
        QByteArray script =
            "#!/bin/sh\n"
            "d=$(dirname \"$0\")\n"
            "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$d/argv.txt\"\n"
            "campo() { grep \"^$1=\" \"$2\" | cut -d= -f2- | tr -d '\\r'; }\n"
            "cp \"$1\" \"$d/par.copia\"; cp \"$(campo FICHERODATOS \"$1\")\" \"$d/dat.copia\"\n";
        if (modo == QLatin1String("espera"))
            script += "touch \"$d/esperando\"; i=0\n"
                      "while [ ! -f \"$d/sigue\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
                      "sed -i 's/^PREVISUALIZAR=X/PREVISUALIZAR=/' \"$1\"\n";
        if (modo == QLatin1String("real") || modo == QLatin1String("espera"))
            script += "\"$d/REAL\" \"$@\"; rc=$?\n"
                      "cp \"$(campo FICHEROERRORES \"$1\")\" \"$d/err.copia\"\nexit $rc\n";
        else if (modo == QLatin1String("falla"))
            script += "exit 3\n";
        else if (modo == QLatin1String("grave"))
            script +=
                "printf 'AVI000001R01  Aviso\\r\\nGRV000002R04  Grave\\r\\n' > \"$(campo FICHEROERRORES "
                "\"$1\")\"\nexit 0\n";
        else
            script += "exit 0\n";
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(script);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Stores (the declarant on its first return and) a new model-300
    // return of the first quarter of 2007 under the next sequence number;
    // with teclear, the entries of its pages typed before it is stored
    // (the rest computed by the tax component as it is stored).
    DataSetPtr guardada(const QString& nif, bool declaranteCompleto = true,
                        const QString& modelo = QStringLiteral("300"),
                        const QString& periodo = QStringLiteral("1"),
                        const std::function<void(DataSet&)>& teclear = {}) {
        auto declarante = globales->objGestorObjetos->objNuevoObjeto(QStringLiteral("DECLARANTE"));
        auto datos = DataSet::create();
        datos->addObject(declarante, QStringLiteral("DECLARANTE"));
        poner(*datos, "DECLARANTE", "NIF", Value(nif));
        poner(*datos, "DECLARANTE", "NOMBRE", Value(QString::fromUtf8("IBÁÑEZ MUÑOZ, JOSÉ")));
        if (declaranteCompleto) poner(*datos, "DECLARANTE", "SIT_TRIB_GE", Value("S"));
        if (usuario->query(QStringLiteral("SELECT 1 FROM PERSONAS WHERE NIF = ?"), {Value(nif)})
                .rows.empty()) {
            EXPECT_TRUE(clsDeclarante().booMEM_BAS(datos, true, QStringLiteral("C")));
        }
        clsDeclaracion r;
        r.strModelo = modelo;
        r.lngEjercicio = 2007;
        r.strPeriodo = periodo;
        r.strNif = nif;
        EXPECT_TRUE(r.booNUEVA(datos));
        poner(*datos, "DECLARACION", "MODELO", Value(modelo));
        poner(*datos, "DECLARACION", "EJERCICIO", Value(2007));
        poner(*datos, "DECLARACION", "PERIODO", Value(periodo));
        poner(*datos, "CABECERA", "EJERCICIO", Value("2007"));
        poner(*datos, "CABECERA", "MODELO", Value(modelo));
        poner(*datos, "CABECERA", "NIF", Value(nif));
        poner(*datos, "CABECERA", "PER_CAS", Value("Primer trimestre"));
        poner(*datos, "CABECERA", "PER_EUS", Value("Lehen hiruhilekoa"));
        if (teclear) teclear(*datos);
        EXPECT_TRUE(r.booALTA_SECUENCIA(datos, QStringLiteral("C")));
        return datos;
    }

    // A model-330 return of January to compensate, of an exporter, stored as
    // the program computes it: nothing accrued, 250,00 of deductible VAT,
    // all in Venzaro: a result of -250,00, 250,00 to compensate.
    DataSetPtr guardadaACompensar(const QString& nif) {
        return guardada(nif, true, QStringLiteral("330"), QStringLiteral("E"), [&](DataSet& d) {
            poner(d, QStringLiteral("DECLARACION"), QStringLiteral("ST_EXP"), Value("S"));
            poner(d, QStringLiteral("DECLARACION"), QStringLiteral("ID_INT"),
                  Value(Currency::fromUnits(250)));
            poner(d, QStringLiteral("DECLARACION"), QStringLiteral("POR_VNZ"),
                  Value(Currency::fromUnits(100)));
        });
    }

    // The filing list's rows of the given NIFs, as the list reads them.
    void filas(const QStringList& nifs, Collection& c) {
        for (const QString& nif : nifs) {
            const QueryResult r = usuario->query(
                QStringLiteral("SELECT * FROM LST03 WHERE NIF = ? AND SECUENCIA = 1"), {Value(nif)});
            EXPECT_EQ(r.rows.size(), 1u) << nif.toStdString();
            auto fila = std::make_shared<Collection>();
            for (int i = 0; i < r.columns.size(); ++i)
                fila->add(Value(r.rows[0][i].toText()), r.columns[i].toUpper());
            c.add(Value(fila));
        }
    }

    // The parameter file's keys and values, in order.
    QStringList claves(const QByteArray& contenido) const {
        QStringList l;
        for (const QByteArray& linea : contenido.split('\n'))
            if (!linea.trimmed().isEmpty()) l << QString::fromUtf8(linea.trimmed());
        return l;
    }

    bool filingFromEditor(const DataSetPtr& d, const QString& tipo) {
        bool venza = false;
        return serviciosPresentacion().booRealizarPresentacion(d, tipo, QStringLiteral("C"), yaGuardada,
                                                               venza);
    }

    QString programa;
};

inline int modo(const QString& ruta) {
    struct stat st {};
    return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}
