#pragma once

// A light fixture for the screens of the page frame: the program's real
// components on copies of the generated databases (with the scripted test
// page's screen rows added to the reference one), no main window. The
// screen and tax components record what the screens call on them, and the
// validation can be scripted.

#include "components/impl/iva/GestorIVAMotor.h"
#include "components/impl/pantallas/GestorPantallasBD.h"
#include "core/Database.h"
#include "forms/VarGlobal.h"
#include "pages/PaginaDeclaracion.h"
#include "support/PrincipalFalso.h"
#include "support/TestFolders.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ctlTextBox;

// Every call the screens make on the components, as "PAN_MEM F_X",
// "MEM_PAN F_X", "CALC F_X", "OBJ DEC_X", "VALIDAR F_X", in order.
struct Llamadas {
    QStringList lista;
    int cuantas(const QString& llamada) const { return static_cast<int>(lista.count(llamada)); }
};

class PantallasGrabadas : public GestorPantallasBD {
public:
    explicit PantallasGrabadas(Llamadas& llamadas) : m_llamadas(llamadas) {}
    PantallaGestionadaPtr colPantallas(const QString& strPantalla) override;
    // Recorded in configuradas by screen name, then done (or failed).
    void ConfigurarCampos(QWidget* formulario, const GestorObjetos& gestor, const QString& strPantalla,
                          const QString& strIdioma) override;
    void BloquearCampo(const QString& strObjeto, const QString& strCampo, QWidget* formulario,
                       const QString& strPantalla) override;
    void DesbloquearCampo(const QString& strObjeto, const QString& strCampo, QWidget* formulario,
                          const QString& strPantalla) override;
    bool booObtenerControl(QWidget* formulario, const QString& strPantalla, const QString& strObjeto,
                           const QString& strCampo, QWidget*& control) override;
    // Failures with the error "Fallo provocado": screen to memory, memory to
    // screen, the boxes' configuration, locking or unlocking the box of the
    // field named, finding the box of the field named.
    bool booFalloPanMem = false;
    bool booFalloMemPan = false;
    bool booFalloConfigurar = false;
    QString strFalloBloqueo;
    QString strFalloControl;
    QStringList configuradas;

private:
    Llamadas& m_llamadas;
};

class IVAGrabado : public GestorIVAMotor {
public:
    explicit IVAGrabado(Llamadas& llamadas);
    void CalcularPantalla(DataSet& colDatos, const QString& strPantalla) override;
    // Recorded as "OBJ DEC_X".
    void CalcularObjeto(DataSet& colDatos, const QString& strObjeto) override;
    bool booValidarPantalla(DataSet& colDatos, ListaErrores& errores, const QString& strPantalla,
                            const Collection* extra) override;
    bool booSinDevolucion(DataSet& colDatos) override;
    bool booListaEpigrafes(const QString& strTipo, CollectionPtr& lista, bool booConSeccion,
                           bool booSoloActivos) const override;
    using GestorIVAMotor::booValidarEpigrafe;
    bool booValidarEpigrafe(const QString& strTipo, const QString& strCodigo, QString& strDescripcion,
                            const QString& strIdioma) const override;
    bool booModuloEpigrafe(const QString& strEpigrafe, int intModulo, bool& booSinModulo, bool& booIndice,
                           const QString& strTabla, const QString& strEjercicio,
                           QString& strCodigoModulo) const override;
    CollectionPtr ListaExtensiones(const QString& strCodigo) const override;
    QString strDescripcionModulo(const QString& strCodigo, const QString& strIdioma) const override;
    // The operation of this name fails with the error "Fallo provocado".
    QString strFallo;

    // A scripted validation: these findings (code, object, field, 1 error or
    // 2 warning) instead of the screen's rules; with none, booFallar says
    // whether it fails all the same.
    struct Hallazgo {
        int codigo;
        QString objeto, campo;
        int gravedad;
    };
    struct Guion {
        std::vector<Hallazgo> hallazgos;
        bool booFallar = false;
    };
    std::optional<Guion> guion;
    // The calculations are recorded only: the data set keeps what the test wrote.
    bool booSinCalculo = false;

private:
    void fallo(const char* operacion) const;
    Llamadas& m_llamadas;
};

// The return's record of the scripted page: counts its stores, or fails
// them telling the user as the record does; its pro-rata lines are kept in
// memory (their kinds, PR_TIPO) and counts how often they were emptied.
class RegistroPrueba : public RegistroDeclaracion {
public:
    QString strModelo() const override { return modelo; }
    bool booMEM_BAS(const DataSetPtr& colDatos, bool booAlta, const QString& strIdioma) override;
    DataRows filasProrrata() override;
    bool booExistenProrratas() override { return !tiposProrrata.isEmpty(); }
    bool VaciarProrratas() override;
    // The store and the emptying together: both or, when it fails, neither.
    bool booGuardarSinProrratas(const DataSetPtr& colDatos, bool booAlta, const QString& strIdioma) override;
    int intGuardados = 0;
    bool booFallar = false;
    QString modelo = QStringLiteral("300");
    QStringList tiposProrrata;
    int intVaciados = 0;
};

struct EntornoPaginas {
    EntornoPaginas();
    ~EntornoPaginas();

    // A data set with new "DECLARANTE" and "DECLARACION" objects.
    DataSetPtr datosNuevos() const;
    int intDeclarantes();

    TempProgramFolder carpeta;
    std::unique_ptr<VarGlobal> globales;
    Llamadas llamadas;
    std::shared_ptr<PantallasGrabadas> pantallas;
    std::shared_ptr<IVAGrabado> iva;
    PrincipalFalso principal;
    std::unique_ptr<Database> usuario; // a connection of the test's own
};

// A return on the fixture and its pages opened on it as the editor opens
// them: its data set, its record, a field written or read by name.
struct DeclaracionEnPaginas {
    DeclaracionEnPaginas(EntornoPaginas& entorno, const QString& modelo);
    void poner(const QString& objeto, const char* campo, const char* valor);
    QString valor(const QString& objeto, const char* campo) const;
    // The page on the return, shown and active.
    template <class Pagina> std::unique_ptr<Pagina> abrir(const QString& idioma = QStringLiteral("C")) {
        auto p = std::make_unique<Pagina>();
        p->strIdioma = idioma;
        p->objDeclaracion = registro;
        p->colDatos = datos;
        mostrar(*p);
        return p;
    }

    EntornoPaginas& e;
    DataSetPtr datos;
    std::shared_ptr<RegistroPrueba> registro = std::make_shared<RegistroPrueba>();

private:
    static void mostrar(QWidget& pagina);
};

// The scripted test page: three boxes, Anterior and Siguiente, the first
// warning asked, the quota locked at load, a screen of its own for model
// 390; with booRecalcular it recalculates at load.
class PaginaPrueba : public PaginaDeclaracion {
    Q_OBJECT
public:
    explicit PaginaPrueba(bool booRecalcular = false, QWidget* parent = nullptr);
    // The settings, for the tests of single settings.
    Ajustes& ajustesPrueba() { return ajustes; }
    AjustesPagina& paginaPrueba() { return pagina; }
};

// The user's hands: moving into a box and typing over it, Tab.
namespace Manos {
void escribir(ctlTextBox* c, const QString& texto);
void tab();
void clic(QWidget* boton);
bool foco(ctlTextBox* c);
// Another window takes the activation and the focus, then the screen gets
// them back (mientras runs while the other window is active); true when
// the screen is active again.
bool otraVentana(QWidget* pantalla, const std::function<void()>& mientras = {});
// The boxes painted as having the focus.
QList<ctlTextBox*> resaltadas(QWidget* pantalla);
} // namespace Manos
