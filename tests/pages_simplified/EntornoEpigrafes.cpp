#include "EntornoEpigrafes.h"

#include "../iva/ApoyoIVA.h"

#include "core/RuntimeError.h"

#include <gtest/gtest.h>

EntornoEpigrafes::EntornoEpigrafes()
    : m_bd(QStringList{QStringLiteral("data/reference/100_objetos.sql"),
                       QStringLiteral("data/reference/210_errores.sql")} +
           ficherosDatosIVA() + QStringList{QStringLiteral("tests/pages_simplified/catalogo_prueba.sql")}) {
    m_objetos = std::make_shared<GestorObjetosBD>();
    // The engine is initialised with m_objetos and m_conexion, so both are built first; a throw at
    // any step means no half-built fixture is ever returned.
    if (!m_objetos->booInicializar(m_bd.db(), QStringLiteral("OBJETOS")))
        throw RuntimeError("sin diccionario");
    m_conexion = std::make_shared<ConexionBDSqlite>();
    if (!m_conexion->booAbrir(m_bd.path(), 0, true)) throw RuntimeError("sin conexión");
    m_iva = std::make_shared<GestorIVAMotor>(fabricaNifPrueba());
    if (!m_iva->booDefinirObjetos(QStringLiteral("Titulo"),
                                  {"DECLARANTE", "DECLARACION", "DEC_300", "DEC_310", "DEC_331", "DEC_390",
                                   "DEC_391", "FACTURAS", "CABECERA"},
                                  true) ||
        !m_iva->booInicializar(m_objetos, m_conexion, nullptr, listasPrueba()))
        throw RuntimeError("sin gestor de IVA");
}

EntornoEpigrafes& EntornoEpigrafes::compartido() {
    // The function-local static is built on the first call and shared by later tests; if its
    // constructor throws, the next call tries again.
    static EntornoEpigrafes entorno;
    return entorno;
}

DataSetPtr EntornoEpigrafes::conjunto(const char* objetoModelo) const {
    auto datos = DataSet::create();
    for (const char* o : {"DECLARANTE", "DECLARACION", objetoModelo})
        datos->addObject(m_objetos->objNuevoObjeto(QLatin1String(o)));
    return datos;
}

bool VistaPrueba::booElegir(const Collection& lista, const QString& titulo, QString& codigo,
                            QString& descripcion) {
    // The title and codes are recorded before the queue is checked, so a test can still inspect a
    // list it did not expect.
    m_titulosListas << titulo;
    m_codigosLista.clear();
    for (const auto& e : lista.entries())
        m_codigosLista
            << std::dynamic_pointer_cast<Collection>(e->value.toObject())->text(QStringLiteral("CODIGO"));
    if (m_respuestas.empty()) {
        ADD_FAILURE() << "pick list not expected: " << titulo.toStdString();
        return false;
    }
    const Respuesta r = m_respuestas.front();
    m_respuestas.pop_front();
    EXPECT_TRUE(titulo.contains(r.titulo)) << titulo.toStdString();
    // An empty scripted code declines the list and leaves codigo and descripcion untouched.
    if (r.codigo.isEmpty()) return false;
    // Entries are keyed "K_" plus the code: code "2" looks up "K_2".
    const Value* v = lista.find(QStringLiteral("K_") + r.codigo);
    if (!v) {
        ADD_FAILURE() << "the list has no " << r.codigo.toStdString();
        return false;
    }
    auto item = std::dynamic_pointer_cast<Collection>(v->toObject());
    codigo = item->item(QStringLiteral("CODIGO")).toText();
    descripcion = item->item(QStringLiteral("DES_CAS")).toText();
    return true;
}
