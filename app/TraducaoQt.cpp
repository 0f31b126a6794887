#include "TraducaoQt.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "Textos.h"

namespace dativa {

void InstalaTraducoesQt() {
    // Kept for the whole run: Qt reads the installed translator whenever it shows a text.
    static std::unique_ptr<QTranslator> traducao;
    if (traducao) QCoreApplication::removeTranslator(traducao.get());
    traducao = std::make_unique<QTranslator>();
    const QLocale idioma(QString::fromStdString(Texto(kIdiomaTextos)));
    // "qt_" gathers qtbase's catalogue with the other modules'.
    const bool carregada = traducao->load(idioma, QStringLiteral("qt"), QStringLiteral("_"),
                                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Qt announces only a catalogue with texts (English has none): windows made before the
    // language was known take their texts again all the same.
    if (!carregada || !QCoreApplication::installTranslator(traducao.get())) {
        QEvent mudanca(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &mudanca);
    }
}

}  // namespace dativa
