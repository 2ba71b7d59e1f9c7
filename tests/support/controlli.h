#pragma once

// The named controls of a window, for GUI tests: a name the window lacks
// stops the test at once rather than crashing it later.

#include <QAction>
#include <QWidget>
#include <QtTest>

namespace nolk::test {

template <class T>
T* Controllo(QWidget* finestra, const char* nome)
{
    T* c = finestra->findChild<T*>(QLatin1String(nome));
    if (!c)
        qFatal("no control %s", nome);
    return c;
}

// The menu item `nome` of a window.
inline QAction* VoceMenu(QWidget* finestra, const char* nome)
{
    return Controllo<QAction>(finestra, nome);
}

// Runs the menu item `nome` as the builder does, refusing a disabled one.
inline void Scegli(QWidget* finestra, const char* nome)
{
    QAction* a = VoceMenu(finestra, nome);
    QVERIFY2(a->isEnabled(), nome);
    a->trigger();
}

}  // namespace nolk::test
