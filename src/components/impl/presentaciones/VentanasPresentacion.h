#pragma once

#include "components/GestorPresentaciones.h"
#include "core/Database.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <vector>

class QLabel;
class QProgressBar;
class QTreeWidget;

// The texts of the component's windows, read from the screen definitions of
// the reference database in one language.
class TextosPresentacion {
public:
    void Cargar(Database& bd, const QString& strIdioma);
    QString strTitulo(const QString& strPantalla) const;
    // A control's text ("" when the screen does not define it).
    QString strTexto(const QString& strPantalla, const QString& strControl, int intIndice = -1) const;

private:
    QHash<QString, QString> m_textos;
};

// The progress window of a run: a label and a bar. Every change repaints at
// once, so the run shows real progress without processing events.
class VentanaProgresoImpl : public QDialog, public VentanaProgreso {
public:
    VentanaProgresoImpl(const TextosPresentacion& textos, QWidget* propietario);
    // Shown centred over the owner's window (none: where the system puts it).
    void Mostrar(QWidget* propietario = nullptr);
    void Avanzar(const QString& strTexto) override;
    int lngValor() const override;
    QString strTexto() const override;
    bool booVisible() const override { return isVisible(); }
    void Descargar(bool booForzar) override;
    void Refresh() override;
    // The print module is running: the text, and a bar that shows activity
    // until the window is shown again.
    void MostrarModulo(const QString& strTexto);

private:
    void Pintar();
    void AjustarAncho();
    QLabel* m_lbl;
    QProgressBar* m_barra;
    int m_valor = 0;
};

// The viewer of the print module's error file.
class VisorFicheroErrores : public QDialog {
public:
    VisorFicheroErrores(const TextosPresentacion& textos, const QString& strFichero, QWidget* propietario);
    QString strContenido() const;

private:
    QString m_contenido;
};

// The message list of a run: one branch per group.
class ListaMensajesImpl : public ListaMensajes {
public:
    explicit ListaMensajesImpl(const TextosPresentacion& textos) : m_textos(textos) {}
    void Limpiar() override { m_grupos.clear(); }
    void AgregarGrupo(const QString& strCabecera, const QString& strClave, const QString& strDetalle,
                      bool booExpandido, const QString& strTipo) override;
    void AgregarMensajes(const QString& strClave, const Collection& colTextos) override;
    int lngNumeroGrupos() const override { return static_cast<int>(m_grupos.size()); }
    void Mostrar(QWidget* frmPropietario, bool booModal) override;
    // The window last shown (tests).
    QDialog* frmVentana() const { return m_ventana; }

private:
    struct Grupo {
        QString strCabecera, strClave, strDetalle, strTipo;
        bool booExpandido = true;
        QStringList colTextos;
    };
    const TextosPresentacion& m_textos;
    std::vector<Grupo> m_grupos;
    QPointer<QDialog> m_ventana;
};
