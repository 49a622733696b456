#include "EntornoEditor.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

// With no stored summary the reload fails, as for a return that is not found; otherwise the result
// of copy() is added under "CABECERA".
bool RegistroFalso::booBAS_MEM(DataSetPtr& colDatos, const DataObjectPtr&, const DataObjectPtr&) {
    if (!cabeceraGuardada) return false;
    colDatos->addObject(cabeceraGuardada->copy(), QStringLiteral("CABECERA"));
    return true;
}

// Each store is logged before it answers, so the diario shows stores even when booFallarGuardado
// makes them fail.
bool RegistroFalso::booMEM_BAS(const DataSetPtr&, bool, const QString&) {
    diario << QStringLiteral("MEM_BAS");
    return !booFallarGuardado;
}

// Every step is tried with every model, and a page name is kept only the first time it appears, so
// each name is registered once.
QStringList Guion::paginas() const {
    QStringList r;
    for (int paso : {3, 4, 5, 6, 7, 8, 9, 13, 14, 15, 16, 88, 99, 999})
        for (const char* m : {"300", "320", "330", "331", "390", "310", "391"})
            if (auto p = pasoCadena(paso, QLatin1String(m)); p && !r.contains(p->strPagina))
                r << p->strPagina;
    return r;
}

PaginaFalsa::PaginaFalsa(const QString& nombre, Guion& guion, QWidget* parent)
    : PaginaDeclaracion(nombre, {}, MarcoPagina{}, parent), m_guion(guion) {}

// The page does not load a screen: it acts once the modal loop runs.
void PaginaFalsa::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The zero-delay timer runs Actuar only once the event loop turns, after the dialog's own
    // showEvent has finished.
    QTimer::singleShot(0, this, [this] { Actuar(); });
}

void PaginaFalsa::Actuar() {
    Visita v{strNombrePantalla(), {}, colDatos, booALTA, strIdioma, objDeclaracion.get()};
    // The data set's keys are numbered from 1 up to count().
    for (int i = 1; colDatos && i <= colDatos->count(); ++i)
        v.objetos << colDatos->keyAt(i);
    m_guion.visitas.push_back(v);
    // An unscripted page fails the test and is rejected, so the editor is not left waiting on it.
    if (m_guion.pasos.empty()) {
        ADD_FAILURE() << "a page the script did not expect: " << strNombrePantalla().toStdString();
        QDialog::done(QDialog::Rejected);
        return;
    }
    const PasoGuion paso = m_guion.pasos.front();
    m_guion.pasos.pop_front();
    // The step's change runs before any close flag is set, so it sees the working copy as the
    // editor handed it over.
    if (paso.antes) paso.antes(*this);
    switch (paso.cierre) {
    case Cierre::Cancelar:
        QDialog::done(QDialog::Rejected);
        return;
    case Cierre::SiguienteSinAceptar:
        booSiguiente = true;
        break;
    case Cierre::AceptarSinDatos:
        booAceptar = true;
        colDatosGuardados = nullptr;
        break;
    // Aceptar, Siguiente and Anterior all accept and return the working copy; at most one of
    // booSiguiente and booAnterior is set.
    default:
        booAceptar = true;
        booSiguiente = paso.cierre == Cierre::Siguiente;
        booAnterior = paso.cierre == Cierre::Anterior;
        colDatosGuardados = colDatos;
    }
    QDialog::done(QDialog::Accepted);
}

EntornoEditor::EntornoEditor() {
    ivaEditor = std::make_shared<IVAEditor>(llamadas);
    EXPECT_TRUE(ivaEditor->booDefinirObjetos(QStringLiteral("Titulo"),
                                             {"DECLARANTE", "DECLARACION", "DEC_300", "DEC_310", "DEC_331",
                                              "DEC_390", "DEC_391", "FACTURAS", "CABECERA"},
                                             false));
    VarGlobal& g = *globales;
    EXPECT_TRUE(ivaEditor->booInicializar(g.objGestorObjetos.ref(), g.objBDLectura.ref(),
                                          g.objGestorMensajes.ref(),
                                          GestorIVA::Listas::deListasCargadas(*g.colListas)));
    g.objGestorIVA = ivaEditor;
    for (const QString& nombre : guion.paginas())
        serviciosPaginas().registrar(
            nombre, [this, nombre](QWidget* padre) { return new PaginaFalsa(nombre, guion, padre); });
}

EntornoEditor::~EntornoEditor() {
    // A QPointer whose editor is already gone yields null, and deleting null does nothing.
    for (const QPointer<F_DECLARACION>& e : editores)
        delete e.data();
    EXPECT_TRUE(guion.pasos.empty()) << "pages the script expected were not shown";
}

void EntornoEditor::poner(const DataSetPtr& d, const QString& objeto, const QString& campo,
                          const Value& valor) const {
    globales->objGestorObjetos->AsignarValor(objeto, campo, valor, *d->object(objeto));
}

QString EntornoEditor::leer(const DataSetPtr& d, const QString& objeto, const QString& campo) const {
    return globales->objGestorObjetos->vntValor(objeto, campo, *d->object(objeto)).toText();
}

DataSetPtr EntornoEditor::declaracion(const QString& modelo, const QString& periodo, int ejercicio) {
    auto d = datosNuevos();
    // For example, model "330" gets CABECERA, its model's object and DEC_331; "390" and "391" add
    // FACTURAS.
    QStringList objetos = {QStringLiteral("CABECERA"), ivaEditor->strObjetoModelo(modelo)};
    if (modelo == QLatin1String("330")) objetos << QStringLiteral("DEC_331");
    if (modelo == QLatin1String("331")) objetos << QStringLiteral("DEC_300");
    if (modelo == QLatin1String("390") || modelo == QLatin1String("391"))
        objetos << QStringLiteral("FACTURAS");
    for (const QString& o : objetos)
        d->addObject(globales->objGestorObjetos->objNuevoObjeto(o), o);
    poner(d, QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), Value(QStringLiteral("12345678Z")));
    poner(d, QStringLiteral("DECLARACION"), QStringLiteral("MODELO"), Value(modelo));
    poner(d, QStringLiteral("DECLARACION"), QStringLiteral("EJERCICIO"), Value(ejercicio));
    poner(d, QStringLiteral("DECLARACION"), QStringLiteral("PERIODO"), Value(periodo));
    // Sequence 1 marks the return as one already stored.
    poner(d, QStringLiteral("DECLARACION"), QStringLiteral("SECUENCIA"), Value(1));
    return d;
}

F_DECLARACION* EntornoEditor::abrir(const DataSetPtr& datos, const QString& idioma) {
    // The record's reload then finds this return's own summary.
    registro->cabeceraGuardada = datos->object(QStringLiteral("CABECERA"))->copy();
    auto* e = new F_DECLARACION(registro);
    e->colDatos = datos;
    const QString modelo = leer(datos, QStringLiteral("DECLARACION"), QStringLiteral("MODELO"));
    // Only models 310 and 391 open in the simplified form.
    e->booSimplificado = modelo == QLatin1String("310") || modelo == QLatin1String("391");
    e->strIdioma = idioma;
    editores.push_back(e);
    e->Mostrar();
    QApplication::processEvents();
    return e;
}
