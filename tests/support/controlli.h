#pragma once

// The named controls of a window, for GUI tests: a name the window lacks
// stops the test at once rather than crashing it later.

#include <QWidget>

namespace nolk::test {

template <class T>
T* Controllo(QWidget* finestra, const char* nome)
{
    T* c = finestra->findChild<T*>(QLatin1String(nome));
    if (!c)
        qFatal("no control %s", nome);
    return c;
}

}  // namespace nolk::test
