#pragma once

// Spelling as the builder writes: a highlighter that underlines the words
// the Italian dictionary does not know in a description box, and the box's
// context menu offering the dictionary's suggestions, "Ignora" and "Aggiungi
// al dizionario". The dictionary and the personal word list are loaded once
// for the workspace in use (search/ortografia.h says which words count).

#include <QSyntaxHighlighter>

class QMenu;
class QPlainTextEdit;
class QTextEdit;

namespace nolk {

class Ortografia;

// The spelling of the workspace in use, loaded at the first call and again
// when the workspace path changes.
Ortografia& OrtografiaCondivisa();
// Forgets it, as a program that ends does: the next call loads the
// dictionary and the personal list again.
void DimenticaOrtografia();

class EvidenziatoreOrtografia : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit EvidenziatoreOrtografia(QTextDocument* documento);

protected:
    void highlightBlock(const QString& testo) override;
};

// Underlines unknown words in `box` and gives it the spelling context menu.
void AttivaOrtografia(QPlainTextEdit* box);
void AttivaOrtografia(QTextEdit* box);

// The context menu of `box` for the character at document position
// `posizione`: the box's own menu, preceded, on an unknown word, by the
// suggestions, "Ignora" and "Aggiungi al dizionario". The caller owns it.
QMenu* MenuOrtografia(QWidget* box, int posizione);

}  // namespace nolk
