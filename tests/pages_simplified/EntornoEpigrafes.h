#pragma once

// The fixtures of the simplified-regime tests: the tax component over the
// program's dictionary and the component's tables holding a small catalogue
// of epigraphs and modules (catalogo_prueba.sql), and a page stand-in that
// records what the epigraph rows do to its boxes.
#include "components/impl/ConexionBDSqlite.h"
#include "components/impl/GestorObjetosBD.h"
#include "components/impl/iva/GestorIVAMotor.h"
#include "pages_simplified/FilasEpigrafe.h"
#include "support/TestFolders.h"

#include <QMap>
#include <QSet>
#include <deque>
#include <memory>

class EntornoEpigrafes {
public:
    EntornoEpigrafes();
    // One for the whole test program: the catalogue is only read.
    static EntornoEpigrafes& compartido();
    GestorIVAMotor& iva() { return *m_iva; }
    // A data set of DECLARANTE, DECLARACION and the model object, new from the dictionary.
    DataSetPtr conjunto(const char* objetoModelo) const;

private:
    TempDatabase m_bd;
    std::shared_ptr<GestorObjetosBD> m_objetos;
    std::shared_ptr<ConexionBDSqlite> m_conexion;
    std::shared_ptr<GestorIVAMotor> m_iva;
};

// The page as the epigraph rows see it: boxes by field, their locks and tool
// tips, the rows' buttons, the pick lists answered from a script.
class VistaPrueba : public VistaEpigrafes {
public:
    explicit VistaPrueba(DataSetPtr datos) : m_datos(std::move(datos)) {}

    // The next pick list (its title must contain the text) chooses the
    // entry with that code; "" declines it.
    void responder(const QString& tituloContiene, const QString& codigo) {
        m_respuestas.push_back({tituloContiene, codigo});
    }
    int pendientes() const { return int(m_respuestas.size()); }
    // A code typed into a box that had `antes` when it got the focus.
    void teclear(const QString& campo, const QString& antes, const QString& texto) {
        m_entrada[campo] = antes;
        m_textos[campo] = texto;
        m_cambios = true;
    }

    QMap<QString, QString> m_textos, m_entrada, m_ayudas;
    QSet<QString> m_bloqueados;
    QMap<int, bool> m_extension, m_botones; // by row
    QStringList m_avisos, m_titulosListas;
    QStringList m_codigosLista; // the codes of the last pick list shown
    QList<int> m_focos;         // every focus move, in order
    bool m_cambios = false;
    bool m_cargando = false;
    int m_recalculos = 0;
    int m_foco = -1;

    DataSet& datos() override { return *m_datos; }
    bool booCargando() const override { return m_cargando; }
    QString texto(const QString& campo) const override { return m_textos.value(campo); }
    QString textoAlEntrar(const QString& campo) const override { return m_entrada.value(campo); }
    void ponerTexto(const QString& campo, const QString& texto) override {
        if (m_textos.value(campo) != texto) m_cambios = true;
        m_textos[campo] = texto;
    }
    void bloquear(const QString& campo, bool bloqueado) override {
        if (bloqueado)
            m_bloqueados.insert(campo);
        else
            m_bloqueados.remove(campo);
    }
    void ponerAyuda(const QString& campo, const QString& ayuda) override { m_ayudas[campo] = ayuda; }
    void mostrarExtension(const FilaEpigrafe& f, bool visible) override { m_extension[f.fila] = visible; }
    void habilitarBotones(const FilaEpigrafe& f, bool habilitados) override {
        m_botones[f.fila] = habilitados;
    }
    void marcarCambios(bool cambios) override { m_cambios = cambios; }
    void enfocar(int caja) override {
        m_foco = caja;
        m_focos << caja;
    }
    bool booElegir(const Collection& lista, const QString& titulo, QString& codigo,
                   QString& descripcion) override;
    void avisar(const QString& texto) override { m_avisos << texto; }
    void recalcular() override { ++m_recalculos; }

private:
    struct Respuesta {
        QString titulo, codigo;
    };
    DataSetPtr m_datos;
    std::deque<Respuesta> m_respuestas;
};
