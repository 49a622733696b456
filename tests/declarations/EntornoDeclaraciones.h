#pragma once

// The started program with one declarant, "A1", for the return records: the
// tax component's recalculation is counted instead of run (the rules of the
// return pages are not the records' concern) and can be made to fail, and
// the writing connection records every statement and can be made to fail
// those that match.

#include "../declarants/Entorno.h"
#include "components/ConexionBD.h"
#include "components/impl/iva/GestorIVAMotor.h"
#include "declarations/clsDeclaracion.h"
#include "support/Volcado.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class IVAContado : public GestorIVAMotor {
public:
    IVAContado();
    void RecalcularDeclaracion(DataSet& colDatos) override;
    // The screens recalculated, in order; the recalculation itself is the engine's.
    void CalcularPantalla(DataSet& colDatos, const QString& strPantalla) override;
    // The refund test answers sinDevolucion when it is set, and fails
    // ("Fallo provocado") while sinDevolucionFalla is.
    bool booSinDevolucion(DataSet& colDatos) override;
    bool sinDevolucionFalla = false;
    // The screen's rules, then a warning of each of these codes on the return.
    bool booValidarPantalla(DataSet& colDatos, ListaErrores& errores, const QString& strPantalla,
                            const Collection* extra) override;
    QList<int> avisos;
    QStringList pantallasCalculadas;
    std::optional<bool> sinDevolucion;
    int intRecalculos = 0;
    bool booFallar = false;
    // A recalculation that takes this long, as a real one of a long return may.
    int intDuracionMs = 0;
};

class ConexionGrabada : public ConexionBD {
public:
    explicit ConexionGrabada(ConexionBDPtr real) : m_real(std::move(real)) {}
    bool booAbrir(const QString& ruta, int opciones, bool soloLectura) override {
        return m_real->booAbrir(ruta, opciones, soloLectura);
    }
    void Cerrar() override { m_real->Cerrar(); }
    bool booAbierta() const override { return m_real->booAbierta(); }
    DatabasePtr dbBaseDatos() const override { return m_real->dbBaseDatos(); }
    bool booEjecutar(const SentenciaSQL& s, bool notificable, bool exigirFilas, int& estado) override;
    bool booEjecutarLote(const Collection& sentencias) override {
        return m_real->booEjecutarLote(sentencias);
    }
    bool booConsultar(const SentenciaSQL& consulta, Collection& filas, int& estado) override;
    bool booErrorNotificable() const override { return m_provocado || m_real->booErrorNotificable(); }
    QString strUltimoError() const override {
        return m_provocado ? QStringLiteral("Fallo provocado") : m_real->strUltimoError();
    }
    bool booCargarLista(const QString& a, const QString& b, bool c, const QString& d, const QString& e,
                        const QString& f, const QString& g, Collection& h, int& i) override {
        return m_real->booCargarLista(a, b, c, d, e, f, g, h, i);
    }

    // The statements run, each as its verb and table ("INSERT DEC_390", "UPDATE DECLARACIONES").
    QStringList ejecutadas;
    int intConsultas = 0;
    // A statement or query whose SQL text makes this True fails.
    std::function<bool(const QString&)> fallo;

private:
    bool provocar(const QString& sql);
    ConexionBDPtr m_real;
    bool m_provocado = false;
};

// Puts an IVAContado in place of the started program's tax component.
std::shared_ptr<IVAContado> InstalarIVAContado(VarGlobal& g);
// The empty objects of a new return of the declarant with its key written
// into "DECLARACION" (sequence 0) and into the members.
DataSetPtr NuevaDeclaracion(clsDeclaracion& d, const DataObjectPtr& declarante, const QString& modelo,
                            int ejercicio, const QString& periodo);

struct EntornoDeclaraciones {
    explicit EntornoDeclaraciones(const QString& idioma = QStringLiteral("C"));

    // A new return of "A1": the members set, its empty objects made and the
    // key written into "DECLARACION" (sequence 0).
    DataSetPtr Nueva(clsDeclaracion& d, const QString& modelo, int ejercicio, const QString& periodo);
    // The return stored as a new one under the next free sequence number.
    DataSetPtr Guardada(clsDeclaracion& d, const QString& modelo, int ejercicio, const QString& periodo);
    // The rows of a table, as "EJERCICIO/PERIODO/SECUENCIA" of the return
    // tables, or "EJERCICIO/SECUENCIA/ORDEN" of PRORRATA, sorted.
    QStringList Claves(const QString& tabla);
    // A pro-rata line of "A1" stored straight into PRORRATA.
    void Linea(int ejercicio, int secuencia, int orden, const QString& porc = QStringLiteral("50"));
    Database& usuario() { return programa.usuario(); }
    // Every row of every table of a return, for comparing the whole database.
    QStringList Contenido();

    Programa programa;
    DataObjectPtr declarante;
    std::shared_ptr<IVAContado> iva;
    std::shared_ptr<ConexionGrabada> bd;
};

class F_PRORRATA;
// Types a text into box caja of the pro-rata line editor as the user does
// (the box emptied first), then leaves the box.
void escribir(F_PRORRATA& w, int caja, const QString& texto);

// The value of a field of an object of the data set, as text.
QString valor(const DataSet& datos, const QString& objeto, const QString& campo);
void asignar(const DataSet& datos, const QString& objeto, const QString& campo, const Value& v);
