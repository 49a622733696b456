#pragma once

#include <QString>
#include <memory>

class QPainter;
class QPrinter;

// Where the printed listing goes, one line at a time. The list control
// prints through the Qt implementation; tests record the lines instead.
class ListPrinter {
public:
    enum class Inicio { Listo, Cancelado, Fallo };

    virtual ~ListPrinter() = default;
    // Starts the document; after Fallo, error says why.
    virtual Inicio begin(const QString& docName, bool landscape, int fontSize, QString& error) = 0;
    // Prints one line in the fixed-pitch font, bold or not, and moves to the next.
    virtual void line(bool bold, const QString& text) = 0;
    // Ends the document (the printer starts printing); false when that failed.
    virtual bool end(QString& error) = 0;
};

// The default printer, without dialog or preview. Where no printer is set up
// the listing goes to a PDF file that the user names; a path given here
// prints to that PDF without asking.
class QtListPrinter : public ListPrinter {
public:
    explicit QtListPrinter(QString pdfPath = QString());
    ~QtListPrinter() override;

    Inicio begin(const QString& docName, bool landscape, int fontSize, QString& error) override;
    void line(bool bold, const QString& text) override;
    bool end(QString& error) override;

    int pages() const { return m_pages; }
    // The font family the lines are printed in.
    QString fontFamily() const { return m_family; }

private:
    QString m_pdfPath;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QString m_family;
    int m_y = 0;
    int m_pages = 0;
};
