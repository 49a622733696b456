// The engine's set-up and the helpers its parts share. The parts: models
// and keys (GestorIVAClaves.cpp), the rule driver (GestorIVAReglas.cpp),
// filing checks, results and payment (GestorIVAResultados.cpp), catalogue
// look-ups (GestorIVACatalogo.cpp).
#include "GestorIVAMotor.h"

#include "core/RuntimeError.h"
#include "core/Text.h"

GestorIVAMotor::GestorIVAMotor(FabricaValidadorNif fabricaNif, RegistroPantallas registro)
    : m_fabricaNif(std::move(fabricaNif)), m_registro(std::move(registro)) {
    // The default names are copied in, so the roles have objects before booDefinirObjetos is
    // called.
    for (int i = 0; i < NumRoles; ++i)
        m_nombres[i] = QLatin1String(kNombresIniciales[i]);
}

// ---------------------------------------------------------------- set-up

bool GestorIVAMotor::booDefinirObjetos(const QString& strTitulo, const QStringList& objetos,
                                       bool booModelo310) {
    // All or nothing: a wrong count or any blank name returns false before a single name is
    // changed.
    if (objetos.size() != NumRoles) return false;
    for (const QString& o : objetos)
        if (trimBlanks(o).isEmpty()) return false;
    for (int i = 0; i < NumRoles; ++i)
        m_nombres[i] = trimBlanks(objetos[i]);
    m_strTitulo = strTitulo;
    m_booModelo310 = booModelo310;
    return true;
}

bool GestorIVAMotor::booInicializar(const GestorObjetosPtr& gestorObjetos, const ConexionBDPtr& bdLectura,
                                    const GestorMensajesPtr& gestorMensajes, const Listas& listas) {
    // Returns false with the engine unchanged when the object manager is missing or the connection
    // is missing or closed.
    if (!gestorObjetos || !bdLectura || !bdLectura->booAbierta()) return false;
    // The catalogue is loaded into a local and moved in only afterwards. If loading throws, the
    // previous catalogue and pointers stay as they were.
    CatalogoIVA catalogo;
    catalogo.cargar(*bdLectura->dbBaseDatos());
    catalogo.fijarListas(listas);
    m_catalogo = std::move(catalogo);
    m_objetos = gestorObjetos;
    m_bdLectura = bdLectura;
    m_mensajes = gestorMensajes;
    return true;
}

void GestorIVAMotor::FijarIdioma(const QString& strIdioma) {
    m_strIdioma = strIdioma;
}

const GestorObjetos& GestorIVAMotor::objetos() const {
    // Every field read or write goes through here, so any of them before booInicializar throws
    // with code 91.
    if (!m_objetos) throw RuntimeError(QStringLiteral("El gestor de IVA no está inicializado"), 91);
    return *m_objetos;
}

EntornoReglas GestorIVAMotor::entorno() const {
    // The environment points into this engine's object manager and catalogue, so it must not
    // outlive the engine.
    EntornoReglas e;
    e.objetos = &objetos();
    e.catalogo = &m_catalogo;
    e.fabricaNif = m_fabricaNif;
    e.booModelo310 = m_booModelo310;
    return e;
}

QString GestorIVAMotor::textoCampo(const DataSet& colDatos, const QString& strObjeto,
                                   const QString& strCampo) const {
    // Blank or padded field values come back trimmed, so a field of spaces reads as empty.
    return trimBlanks(objetos().vntValor(strObjeto, strCampo, *colDatos.object(strObjeto)).toText());
}

void GestorIVAMotor::escribir(DataSet& colDatos, const QString& strObjeto, const QString& strCampo,
                              const Value& valor) const {
    objetos().AsignarValor(strObjeto, strCampo, valor, *colDatos.object(strObjeto));
}

QString GestorIVAMotor::descripcion(const EpigrafeCatalogo& e, const QString& strIdioma) const {
    return e.descripcion(strIdioma);
}
