#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QMdiArea;
class QMenu;

// Base of the main window's child windows (the declarant list, the returns
// list and the return editor): modeless, maximised inside the main window,
// without a close box. Each has a menu bar of its own, which takes the
// place of the main window's menus while it is the active child, so the
// main menu commands are not offered while a declarant or a return is
// open. The three windows' bar is one entry with an empty caption.
class VentanaHija : public QWidget {
    Q_OBJECT
public:
    // nombreMenu names the empty entry of the window's menu bar ("mnuVacio").
    explicit VentanaHija(const QString& nombreMenu = QStringLiteral("mnuVacio"), QWidget* parent = nullptr);
    ~VentanaHija() override;

    // A further menu of the window's bar (hidden ones serve as pop-up menus).
    QMenu* AgregarMenu(const QString& nombre, bool visible);
    // The top-level menus of the window's bar, in order.
    const QList<QMenu*>& Menus() const { return m_menus; }

    // Shows the window as a child of the main window, maximised; a window
    // of its own where there is no main window (tests).
    void Mostrar();
    // Closes the window; the child frame that holds it follows.
    void Descargar();

    // The area of the main window that holds the child windows; set by the
    // main window while it is open.
    static void EstablecerArea(QMdiArea* area);
    static QMdiArea* Area();

signals:
    // The window has closed; whoever waits for it goes on from here.
    void Cerrada();

protected:
    // The window's load: runs once, when it is first shown.
    virtual void Form_Load() {}
    bool booCargado() const { return m_booCargado; }
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QList<QMenu*> m_menus;
    bool m_avisada = false;
    bool m_booCargado = false;
};
