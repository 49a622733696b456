#pragma once

#include "components/GestorConexionesSQL.h"
#include "core/CaselessKey.h"

#include <QHash>
#include <QStringList>
#include <vector>

// Our SQL component: statements built from the record mappings of the
// reference database (tables CONEXIONES, CONEXIONES_CAMPOS) with every value
// bound; the start-up batch from SENTENCIAS_INICIO.
class GestorConexionesSQLBD : public GestorConexionesSQL {
public:
    bool booInicializar(ConexionBD& bdLectura) override;
    bool booSQLInsertar(const QString& strConexion, const DataSet& colDatos, const GestorObjetos& gestor,
                        Collection& sentencias) override;
    bool booSQLActualizar(const QString& strConexion, const DataSet& colDatos, const GestorObjetos& gestor,
                          Collection& sentencias) override;
    bool booSQLBorrar(const QString& strConexion, const DataSet& colDatos, const GestorObjetos& gestor,
                      Collection& sentencias) override;
    void SQLConsultar(const QString& strConexion, const DataSet& colDatos, const GestorObjetos& gestor,
                      Collection& sentencias, bool& ok) override;
    void CargarFila(const QString& strConexion, const Collection& fila, DataSet& colDatos,
                    const GestorObjetos& gestor) override;
    void ObtenerSentenciasInicio(Collection& sentencias) override;
    QString strDescriptorCampoLista(const QString& strConexion, const QString& strObjeto,
                                    const QString& strCampo) const override;
    void SQLConsultarFilas(const QString& strConexion, const DataSet& colDatos, const GestorObjetos& gestor,
                           Collection& sentencias, bool& ok) override;
    void CargarFilas(const QString& strConexion, const Collection& filas, DataSet& colDatos,
                     const GestorObjetos& gestor) override;
    bool booGuardar(const std::vector<Paso>& pasos, const DataSet& colDatos, const GestorObjetos& gestor,
                    ConexionBD& bd) override;
    QList<TablaClave> lstTablasClave() const override { return m_tablasClave; }
    QString strTablaLista(const QString& strConexion) const override;
    QStringList lstColumnasClaveLista(const QString& strConexion) const override;

    QStringList lstConexiones() const;
    // The (object, field) pairs that a mapping reads or writes, for checks of the definitions.
    QList<QPair<QString, QString>> lstCamposConexion(const QString& strConexion) const;

private:
    struct Campo {
        QString objeto;
        QString campo;
        QString columna;
        bool clave = false;
        bool orden = false; // the row key of a mapping of rows (CLAVE 2)
        bool numero = false;
        bool propio = false; // of the mapping's own object
    };
    struct Conexion {
        QString nombre;
        QString objeto;
        QString tabla;
        bool soloLectura = false;
        std::vector<Campo> campos;
    };
    enum class Operacion { Insertar, Actualizar, Borrar, Consultar, ConsultarFilas, BorrarFilas };

    const Conexion* conexion(const QString& nombre) const; // nullptr when unknown
    // Builds one statement; false when it cannot (unknown mapping, read-only
    // mapping written, object missing from the data set). With fila, the
    // values of the mapping's object but the set's key come from that row.
    bool construir(Operacion op, const QString& nombre, const DataSet& colDatos, const GestorObjetos& gestor,
                   SentenciaSQL& sentencia, const DataObject* fila = nullptr) const;
    // Appends the statements of one step of a store; false when they cannot be built.
    bool construirPaso(const Paso& paso, const DataSet& colDatos, const GestorObjetos& gestor,
                       Collection& sentencias) const;

    QHash<CaselessKey, Conexion> m_conexiones; // name without regard to case -> mapping
    QStringList m_inicio;
    QList<TablaClave> m_tablasClave;
};
