#pragma once

// The fixture of the return editor's tests: the page fixture's components
// on copies of the generated databases, a record object of the tests in
// place of the return record, and scripted stand-in pages registered under
// every page name of the chains. Each stand-in page notes what the editor
// handed it and closes as the script says.

#include "../pages/EntornoPaginas.h"
#include "declarations/F_DECLARACION.h"
#include "support/FakePrompts.h"

#include <QPointer>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// The tax component: the whole-return recalculation is counted; whether a
// refund shows as an amount to compensate is scripted.
class IVAEditor : public IVAGrabado {
public:
    using IVAGrabado::IVAGrabado;
    void RecalcularDeclaracion(DataSet&) override { ++intRecalculos; }
    bool booMostrarComoCompensar(const QString&, DataSet&, bool& booMostrar) override {
        booMostrar = booComoCompensar;
        return true;
    }
    int intRecalculos = 0;
    bool booComoCompensar = false;
};

// The return's record: its key, the summary that a reload of the stored
// return finds (none: the return is not found), the stores and the
// deletions of pro-rata lines.
class RegistroFalso : public RegistroEditor,
                      public RegistroDeclaracion,
                      public std::enable_shared_from_this<RegistroFalso> {
public:
    ClaveDeclaracion clave() const override { return m_clave; }
    void fijarClave(const ClaveDeclaracion& c) override { m_clave = c; }
    bool booBAS_MEM(DataSetPtr& colDatos, const DataObjectPtr& declarante,
                    const DataObjectPtr& declaracion) override;
    bool booMEM_BAS(const DataSetPtr& colDatos, bool booAlta, const QString& strIdioma) override;
    // The same store, then leer.
    bool booGuardarYLeer(const DataSetPtr& colDatos, bool booAlta, const QString& strIdioma,
                         const std::function<void()>& leer) override {
        if (!booMEM_BAS(colDatos, booAlta, strIdioma)) return false;
        leer();
        return true;
    }
    bool VaciarProrratas() override {
        ++intVaciados;
        return true;
    }
    RegistroDeclaracionPtr paraPaginas() override { return shared_from_this(); }
    QString strModelo() const override { return m_clave.strModelo; }

    ClaveDeclaracion m_clave;
    DataObjectPtr cabeceraGuardada;
    int intVaciados = 0;
    bool booFallarGuardado = false;
    QStringList diario; // "MEM_BAS" for each store, in order with whatever the test adds
};

class PaginaFalsa;

// What a stand-in page does when it is shown: a change to its working copy
// or to the record first, then how it closes.
enum class Cierre { Aceptar, Siguiente, Anterior, Cancelar, SiguienteSinAceptar, AceptarSinDatos };
struct PasoGuion {
    Cierre cierre;
    std::function<void(PaginaFalsa&)> antes = {};
};

// What the editor handed a page.
struct Visita {
    QString pagina;
    QStringList objetos; // of its working copy
    DataSetPtr colDatos;
    bool booALTA = true;
    QString strIdioma;
    RegistroDeclaracion* registro = nullptr;
};

struct Guion {
    std::deque<PasoGuion> pasos;
    std::vector<Visita> visitas;
    QStringList paginas() const;
};

class PaginaFalsa : public PaginaDeclaracion {
    Q_OBJECT
public:
    PaginaFalsa(const QString& nombre, Guion& guion, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Actuar();
    Guion& m_guion;
};

struct EntornoEditor : EntornoPaginas {
    EntornoEditor();
    ~EntornoEditor();

    // A stored return of that model as the returns list hands it over.
    DataSetPtr declaracion(const QString& modelo, const QString& periodo = QStringLiteral("1"),
                           int ejercicio = 2006);
    void poner(const DataSetPtr& d, const QString& objeto, const QString& campo, const Value& valor) const;
    QString leer(const DataSetPtr& d, const QString& objeto, const QString& campo) const;
    // An editor on that return, shown and loaded; the reload finds the return's own summary.
    F_DECLARACION* abrir(const DataSetPtr& datos, const QString& idioma = QStringLiteral("C"));

    std::shared_ptr<IVAEditor> ivaEditor;
    std::shared_ptr<RegistroFalso> registro = std::make_shared<RegistroFalso>();
    Guion guion;
    FakePrompts prompts;
    std::vector<QPointer<F_DECLARACION>> editores;
};
