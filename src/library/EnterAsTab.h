#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Makes Return and Enter act as Tab on a data form: the key moves the focus
// to the next control and is itself discarded, before any control or the
// form's default button sees it. Created with the form as its parent, so it
// lives as long as the form:  new EnterAsTab(this);
class EnterAsTab : public QObject {
public:
    explicit EnterAsTab(QWidget* form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_form;
};
