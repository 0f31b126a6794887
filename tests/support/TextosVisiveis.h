// What a user reads in a window, and which of it is still Portuguese once a language pack has
// replaced the texts: the check that English mode leaves nothing behind.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "Textos.h"

namespace teste {

// Captions, labels, buttons, group titles, list and combo items, text areas line by line, and
// the texts and hints of actions (menus and toolbars), of the widget and everything in it.
inline QStringList TextosVisiveis(QWidget* raiz) {
    QStringList textos;
    auto linhas = [&textos](const QString& s) {
        for (const QString& linha : s.split(u'\n'))
            if (!linha.trimmed().isEmpty()) textos << linha;
    };
    QList<QWidget*> widgets = raiz->findChildren<QWidget*>();
    widgets.prepend(raiz);
    for (QWidget* w : widgets) {
        if (w->isWindow()) linhas(w->windowTitle());
        if (auto* l = qobject_cast<QLabel*>(w)) linhas(l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) linhas(b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) linhas(g->title());
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                linhas(c->itemText(i));
        if (auto* l = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < l->count(); ++i)
                linhas(l->item(i)->text());
        if (auto* t = qobject_cast<QPlainTextEdit*>(w)) linhas(t->toPlainText());
        for (QAction* a : w->actions()) {
            linhas(a->text());
            linhas(a->toolTip());
        }
    }
    return textos;
}

// A text as the table compares: no access-key "&", no blanks or colon at its ends.
inline QString Nucleo(QString s) {
    s.remove(u'&');
    s = s.trimmed();
    while (s.endsWith(u':'))
        s.chop(1);
    return s.trimmed();
}

// The shown texts that are a Portuguese entry the language pack replaced, or that hold one of
// the longer ones, or that carry a Portuguese accent. The diagnostic console's entries (0 to
// 26) are Portuguese in every language.
inline std::vector<std::string> RestosEmPortugues(const QStringList& textos) {
    QStringList substituidos;
    for (int n = dativa::kPrimeiroTextoTraduzivel; n < dativa::NumeroTextos(); ++n)
        if (dativa::Texto(n) != dativa::TextoOriginal(n))
            substituidos << Nucleo(QString::fromUtf8(dativa::TextoOriginal(n)));
    static const QString kAcentos = QStringLiteral("ãõçáéíóúâêôàÃÕÇÁÉÍÓÚÂÊÔÀ");
    std::vector<std::string> restos;
    QStringList console;
    for (int n = 0; n < dativa::kPrimeiroTextoTraduzivel; ++n)
        console << QString::fromUtf8(dativa::TextoOriginal(n));
    for (const QString& texto : textos) {
        if (console.contains(texto)) continue;
        const QString nucleo = Nucleo(texto);
        bool portugues = std::any_of(nucleo.cbegin(), nucleo.cend(),
                                     [](QChar c) { return kAcentos.contains(c); });
        for (const QString& p : substituidos)
            if (!p.isEmpty() && (nucleo == p || (p.size() >= 10 && nucleo.contains(p))))
                portugues = true;
        if (portugues) restos.push_back(texto.toStdString());
    }
    return restos;
}

}  // namespace teste
