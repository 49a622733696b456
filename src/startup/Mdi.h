#pragma once

#include "forms/VarGlobal.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

// The main window: maximised, it holds the child windows (declarant list,
// returns list, return editor) and carries the main menu. It is the
// application's first form, through which every screen reaches help and
// the declarant list. While a child window is active the child's own menu
// bar stands in place of the main menus. Closing it is refused while a
// child window is open; once it closes, the global objects are released.
class Mdi : public QMainWindow, public FormularioPrincipal {
    Q_OBJECT
public:
    explicit Mdi(QWidget* parent = nullptr);
    ~Mdi() override;

    // "E" stays "E"; any other value, trimmed and upper-cased, is "C".
    const QString& strIdioma() const { return m_strIdioma; }
    void strIdioma(const QString& valor);

    void ListaDeclarantes(bool p_booNuevo, const QString& p_strNif, CollectionPtr p_colAcotacion) override;
    void MostrarAyuda(const QString& p_strDocumento, const QString& p_strMarcador) override;

    // Loads the window (texts, language marks, the tax component's language)
    // and shows it maximised; the start-up screens follow at its first activation.
    void Show();

    QMdiArea* mdiArea;

    QMenu* MnuDeclarante;
    QAction* mnuDec[4];
    QMenu* mnuUtil;
    QAction* mnuHacerCop;
    QAction* mnuRecuperarCop;
    QMenu* mnuIdioma;
    QAction* mnuIdCas;
    QAction* mnuIdEus;
    QAction* mnuInternet;
    QMenu* mnuOtrasOpciones;
    QAction* mnuEscrito;
    QAction* mnuRequer;
    QAction* mnuRecurso;
    QMenu* mnuAyuda;
    QAction* mnuAyInd;
    QAction* mnuAyCons;
    QAction* mnuAyActualizar;
    QAction* mnuNorm;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    // The texts of the screen "MDI" in the language.
    void TextosPantalla(const QString& idioma);
    void Form_Activate();
    void PrimeraActivacion();
    void CambiarIdioma(const QString& idioma);
    // F1: the application's help file.
    void MostrarFicheroAyuda();
    void mnuActualizar_Click();
    // The main menus, or the active child's menu bar in their place.
    void ActualizarMenus(QMdiSubWindow* activa);
    // The caption with the version, and the active child's caption after it.
    void ActualizarTitulo();

    QString m_strIdioma = QStringLiteral("C");
    QString m_strTitulo; // the caption with the version, without a child's
    bool booActivado = false;
    bool m_cargado = false;
    QList<QAction*> m_menusPrincipales;
    QList<QPointer<QAction>> m_menusHija;
};
