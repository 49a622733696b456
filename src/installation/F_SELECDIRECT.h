#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class UtilidadesGlobales;

// Folder chooser: a list of drives (on this system the home folder, the
// root and the mounted volumes), the folders of the open folder, and a
// button that makes a new folder inside it. Spanish or Basque texts.
class F_SELECDIRECT : public QDialog {
public:
    explicit F_SELECDIRECT(QWidget* parent = nullptr);
    ~F_SELECDIRECT() override;

    bool booAceptado = false;
    QString strPath;
    QString strArchivoDefecto; // the folder to open; blank opens the home folder
    QString strIdioma = QStringLiteral("C");

    void establecerTextos();
    // The folder open in the list.
    const QString& openFolder() const { return m_carpeta; }

    QLabel* Lbl[3];
    QFrame* Fra;
    QListWidget* Dir;
    QComboBox* DriveListBox;
    QPushButton* Cmd[3];

    // The drives offered: home folder, root, and the ready mounted volumes
    // that are not pseudo file systems.
    static QStringList driveRoots();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void EstablecerUnidad(const QString& ruta, bool booCarpeta);
    bool abrirCarpeta(const QString& ruta); // fills the list; false when it cannot be read
    void mostrarRuta(const QString& ruta);
    void DriveListBox_Change();
    void Dir_Click(QListWidgetItem* item);
    void Cmd_Click(int index);

    QString m_carpeta;
    int m_unidad = -1; // drive of the open folder
    bool m_cargado = false;
    std::unique_ptr<UtilidadesGlobales> m_utilidades;
};

// Shortens a path for a label: the part up to and including the first
// separator stays in front; then, one level at a time from the left, a
// folder name with its separator is dropped and "../" added after the
// front, until the text fits or no separator is left in the rest (the last
// folder name always stays).
QString shortenPath(const QString& path, const std::function<bool(const QString&)>& fits);
