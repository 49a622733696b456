#pragma once

// The epigraph rows of the activity pages of models 310 and 391, those taxed
// by modules and the agricultural ones: taking a code typed into a row's
// code box or picked from its list, refusing what the list type or the
// quarterly model does not allow, asking for the extension of the special
// epigraphs, storing a new epigraph into the row's fields, opening exactly
// the module boxes that the epigraph's module table of the tax year provides
// (the module descriptions as tool tips), and emptying a row.
//
// The rows are a table per page and a policy per model; the controller holds
// no widget and talks to the page through VistaEpigrafes, so it stays the
// same whatever the page's layout.

#include "core/Collection.h"
#include "core/DataSet.h"

#include <QString>
#include <QStringList>
#include <set>
#include <span>

class GestorIVA;

// One row of a page's epigraph table: where its code box, buttons and focus
// target are on the page.
struct FilaEpigrafe {
    int fila;                 // the activity: the suffix of the row's fields
    int cajaCodigo;           // txt(n) bound to EPI_COD_i
    int botonLista;           // cmdL(n): the epigraph pick list
    int botonExtension = -1;  // cmdL(n): the extension choice; -1 when the row has none
    int botonDetalle = -1;    // Cmd(n): the module grid of the row
    int cajaFoco = -1;        // txt(n) that gets the focus after the code box or the list
    bool booComision = false; // the commission row: its own list, no modules, no quarterly check
    int botonTemporada = -1;  // cmdL(n): the season list; -1 when the row has none
};

// What differs between the models' activity pages.
struct PoliticaEpigrafe {
    QString strObjeto{};        // the model object: "DEC_310", "DEC_391"
    QString strTablaModulos{};  // "EPIG_310", "EPIG_391"; "" for rows without modules
    int intModulos = 0;         // module boxes per row
    QString strTipoLista{};     // list type of the rows: "SNANE", "SNA", "SA"
    QString strTipoComision{};  // list type of the commission row: "SNAE"
    bool booTrimestral = false; // the quarterly check refuses epigraphs (rows with modules)
    QStringList especiales{};   // codes whose extension the user chooses
    QString strCodigoFijo{};    // a code whose extension is set: "1" typed or picked,
                                // "0" when stored without one
    // Fields emptied with a row, "%1" standing for the row (the modules are emptied too).
    QStringList vaciados{};
    QStringList vaciadosComision{};
    // Opened with the modules of an epigraph found in the module table, locked otherwise.
    QStringList abiertosConModulos{};
    // Opened while the commission row has an epigraph; locked and cleared otherwise.
    QStringList abiertosComision{};

    // The row's fields, "%1" standing for the row: the code, its extension,
    // and, where the model keeps them, the section and the whole epigraph
    // ("1", the code and the extension); "" where the model has no such field.
    QString strCampoCodigo = QStringLiteral("EPI_COD_%1");
    QString strCampoExtension = QStringLiteral("EPIG_EXT_%1");
    QString strCampoSeccion = QStringLiteral("EPI_SEC_%1");
    QString strCampoEpigrafe = QStringLiteral("EPIGRAFE_%1");
    // The row's description box ("OBJETO.CAMPO"); "" where the rows show none.
    QString strCampoDescripcion{};
    // The code field holds the code followed by its extension, while the
    // code box shows the code alone (trasPanMem and trasMemPan carry it).
    bool booCodigoConExtension = false;
    // A typed code is checked against this list type ("" for the rows' own),
    // with this text in front of it.
    QString strTipoValidacion{};
    QString strPrefijoValidacion{};
    // Codes that the pick list never offers.
    QStringList excluidos{};
    // The rows store a new epigraph themselves, emptying the row first;
    // false: a code reaches memory through its box's leave step and a
    // change of code empties nothing.
    bool booGuardarEpigrafe = true;
    // A typed code that fails the check empties the box and the row; false:
    // the typed code stays until a choice from the list replaces it.
    bool booVaciarRechazado = true;
    // A declined extension list leaves the row as it was (true), or takes
    // the code without an extension.
    bool booVetarSinExtension = true;
    // A stored special epigraph without an extension is asked for it once,
    // by memory to screen (true), or at every leave of its code box.
    bool booExtensionEnMemPan = true;
    // A code the user types into a row's code box sends the focus on to the
    // row's focus box once the box has been left, and a refused one keeps
    // it in its box; false: the focus moves only after a pick from the list.
    bool booFocoTrasCodigo = false;
    // The titles under which the rows' own steps report a failure: the
    // treatment of a code, the module boxes, emptying a row, the extension
    // list, a module's tool tip, storing an epigraph, and the list button.
    // "" where the model has no such step: a failure there belongs to the
    // step that called it.
    struct Titulos {
        QString tratamiento, modulos, vaciar, extension, ayuda, actualizar, lista;
    } titulos{};

    static const PoliticaEpigrafe kModelo310;
    static const PoliticaEpigrafe kModelo391;
    // The agricultural, livestock and forestry activities.
    static const PoliticaEpigrafe kAgricola310;
    static const PoliticaEpigrafe kAgricola391;
};

// The rows of the two activity pages, with their boxes and buttons.
extern const FilaEpigrafe kFilas310[6];
extern const FilaEpigrafe kFilas391[5];
extern const FilaEpigrafe kFilasAgricolas310[3];
extern const FilaEpigrafe kFilasAgricolas391[3];

// What the rows ask of their page. Boxes are named by the model object's
// field they are bound to, or "OBJETO.CAMPO" for a box of another object.
class VistaEpigrafes {
public:
    virtual ~VistaEpigrafes() = default;
    virtual DataSet& datos() = 0;
    virtual bool booCargando() const = 0;
    // The box's text, and its text when it last got the focus.
    virtual QString texto(const QString& campo) const = 0;
    virtual QString textoAlEntrar(const QString& campo) const = 0;
    // Writing a box raises its change, as the user's typing does.
    virtual void ponerTexto(const QString& campo, const QString& texto) = 0;
    virtual void bloquear(const QString& campo, bool bloqueado) = 0;
    virtual void ponerAyuda(const QString& campo, const QString& ayuda) = 0;
    virtual void mostrarExtension(const FilaEpigrafe& fila, bool visible) = 0;
    // The Detail and season buttons of the row.
    virtual void habilitarBotones(const FilaEpigrafe& fila, bool habilitados) = 0;
    // The page's change flag.
    virtual void marcarCambios(bool cambios) = 0;
    virtual void enfocar(int cajaTxt) = 0;
    // A modal pick list; True when the user chose an entry.
    virtual bool booElegir(const Collection& lista, const QString& strTitulo, QString& strCodigo,
                           QString& strDescripcion) = 0;
    // An information box titled with the page's caption.
    virtual void avisar(const QString& strTexto) = 0;
    // Screen to memory, recalculated, then memory to screen.
    virtual void recalcular() = 0;
};

class FilasEpigrafe {
public:
    // The texts the rows show: the quarterly refusal ("ERRORES" "K_71") and
    // the refusal of a typed commission code (message "PAN" 42).
    struct Textos {
        QString strRechazoTrimestral;
        QString strRechazoComision;
    };
    FilasEpigrafe(const PoliticaEpigrafe& politica, std::span<const FilaEpigrafe> filas,
                  VistaEpigrafes& vista, const GestorIVA& iva, QString strIdioma, QString strEjercicio,
                  Textos textos);

    // The row whose code box is txt(cajaTxt); nullptr for any other box.
    const FilaEpigrafe* filaDeCaja(int cajaTxt) const;
    const FilaEpigrafe& fila(int fila) const;

    // What the leave step of a code box does after the row's treatment.
    enum class TrasSalida {
        Recalcular,        // go on: screen to memory, memory to screen
        Vetar,             // skip the recalculation: the extension was declined, the box is as before
        RecalcularYElegir, // recalculate, then open the row's pick list (after the leave step)
    };
    // A code typed into the row's box, on leaving it.
    TrasSalida alSalir(int fila);
    // Every description the rows' description boxes may show, in the rows'
    // language: that of each epigraph the rows take, or of an epigraph with
    // the extension chosen for it.
    QStringList textosDescripcion() const;
    // The row's list button: picks until an allowed epigraph is chosen or the
    // list is declined; the focus then goes to the row's focus box. The list
    // a refused code asks for (booTrasRechazo) sends it there only with a
    // choice: declined, the focus stays where the refusal left it.
    void alElegir(int fila, bool booTrasRechazo = false);
    // The row's extension button.
    void alExtension(int fila);
    // Memory to screen, before the transfer: completes the extensions of the
    // stored special epigraphs (asked once per row while the page is open),
    // decides the module boxes and the buttons of every row.
    void antesDeMemPan();
    // Where the code field holds the extension too: screen to memory stores
    // each row's code box followed by its extension, and memory to screen
    // shows the code alone in the box. Both run after the page's transfer.
    void trasPanMem();
    void trasMemPan();

private:
    struct Resultado {
        bool booVeto = false;
        bool booElegirOtra = false;
        bool booElegida = false; // the list was shown and an entry chosen
    };
    Resultado tratar(const FilaEpigrafe& f, bool booDesdeLista);
    void actualizar(const FilaEpigrafe& f, const QString& codigo, const QString& extension,
                    const QString& descripcion, bool booDesdeLista);
    void vaciar(const FilaEpigrafe& f);
    void limpiar(const FilaEpigrafe& f); // no epigraph: box, fields, locks
    void modulos(const FilaEpigrafe& f);
    void bloquearModulos(const FilaEpigrafe& f);
    QString extensionElegida(const QString& codigo);
    bool booEspecial(const QString& codigo) const;
    QString tipoLista(const FilaEpigrafe& f) const;
    bool booValido(const FilaEpigrafe& f, const QString& codigo, QString& descripcion) const;

    // A row's step run under its title (see PoliticaEpigrafe::Titulos).
    template <class F> void paso(const QString& titulo, F&& cuerpo);
    Resultado tratamiento(const FilaEpigrafe& f, bool booDesdeLista);
    QString elegirExtension(const QString& codigo);
    void actualizarEpigrafe(const FilaEpigrafe& f, const QString& codigo, const QString& extension,
                            const QString& descripcion, bool booDesdeLista);
    void vaciarFila(const FilaEpigrafe& f);

    QString campo(const char* patron, const FilaEpigrafe& f) const;
    QString campo(const QString& patron, const FilaEpigrafe& f) const;
    QString valor(const QString& campo) const;
    void poner(const QString& campo, const QString& valor);

    const PoliticaEpigrafe& m_politica;
    std::span<const FilaEpigrafe> m_filas;
    VistaEpigrafes& m_vista;
    const GestorIVA& m_iva;
    QString m_strIdioma;
    QString m_strEjercicio;
    Textos m_textos;
    std::set<int> m_extensionPreguntada; // rows whose stored special epigraph was asked for its extension
};
