/*
 * Declares the SQLite-backed ConexionBD: the overrides that work over a shared Database handle,
 * and the state of the last failure that the accessors report.
 */
#pragma once

#include "components/ConexionBD.h"

// Our database connection over SQLite (through the core's Database).
class ConexionBDSqlite : public ConexionBD {
public:
    bool booAbrir(const QString& ruta, int opciones, bool soloLectura) override;
    void Cerrar() override;
    bool booAbierta() const override;
    DatabasePtr dbBaseDatos() const override;

    using ConexionBD::booConsultar;
    using ConexionBD::booEjecutar;
    // The using declarations above keep ConexionBD's other overloads of booEjecutar and
    // booConsultar visible; without them, these overrides would hide those overloads.
    bool booEjecutar(const SentenciaSQL& sentencia, bool booNotificable, bool booExigirFilas,
                     int& estado) override;
    bool booEjecutarLote(const Collection& sentencias) override;
    bool booConsultar(const SentenciaSQL& consulta, Collection& filas, int& estado) override;
    bool booErrorNotificable() const override { return m_notificable; }
    QString strUltimoError() const override { return m_ultimoError; }
    QString strMotivoUltimoError() const override;
    bool booCargarLista(const QString& strClave, const QString& strCodigo, bool booOrdenNumerico,
                        const QString& strTexto1, const QString& strTexto2, const QString& strOrden,
                        const QString& strTabla, Collection& colListas, int& estado) override;

private:
    void exito();
    void fallo(const QString& descripcion, int numero, bool notificable, int& estado);

    DatabasePtr m_db;
    // Whether the last failure is one to show the user; cleared by every success.
    bool m_notificable = false;
    // Description of the last failure, empty after a success.
    QString m_ultimoError;
    int m_codigoSqlite = 0; // SQLite's result code of the last failure, 0 when it was not SQLite's
};
