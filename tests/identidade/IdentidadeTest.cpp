// The splash window, the about box and the help window.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest/QtTest>

#include "AboutBox.h"
#include "FormSplash.h"
#include "JanelaAjuda.h"
#include "Textos.h"

using namespace dativa;

// Each private slot runs as one test function, in the order declared, and QTEST_MAIN below builds
// the application they need.
class Identidade : public QObject {
    Q_OBJECT
private slots:
    void splashShowsVersionAndHidesItselfOnce() {
        QWidget principal;
        MostraSplash(&principal);
        TFormSplash* s = SplashDaExecucao();
        QVERIFY(s);
        QVERIFY(s->isVisible());
        QCOMPARE(s->size(), QSize(528, 286));
        QCOMPARE(s->lblVersao->text(), QString("Versão 2.01 - Jul 2002"));
        // The splash hides itself on a timer; the macro keeps processing events while it polls,
        // for up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!s->isVisible(), 10000);
        MostraSplash(&principal);  // not shown again in the run
        QVERIFY(!s->isVisible());
    }

    void aboutBoxTakesItsTextsFromTheTable() {
        // Entry 139 is replaced before the box is built and restored right after, so the label
        // reading "Version 2.01" after the restore proves the box took its texts at construction.
        QVERIFY(SubstituiTexto(139, "Version "));
        TAboutBox caixa;
        RestauraTextos();
        QCOMPARE(caixa.windowTitle(), QString("Sobre"));
        QCOMPARE(caixa.Version->text(), QString("Version 2.01"));
        QCOMPARE(caixa.Explain->text(), QString("Software de Configuração do Tessel"));
        // exec runs its own event loop; the zero-delay shot fires inside that loop and clicks OK,
        // so exec returns Accepted without a user.
        QTimer::singleShot(0, &caixa, [&] { caixa.OKButton->click(); });
        QCOMPARE(caixa.exec(), int(QDialog::Accepted));
    }

    void helpOpensTheContentsAndTheTopics() {
        const QString pasta = PastaAjuda();
        QVERIFY2(!pasta.isEmpty(), "the help pages are copied beside the build's programs");
        JanelaAjuda ajuda(pasta);
        ajuda.Mostra("");
        QVERIFY(ajuda.navegador->source().path().endsWith("/index.html"));
        for (const char* topico :
             {"IDH_Propriedades_do_Gr_fico", "IDH_Configura__o_dos_Par_metros", "IDH_F_rmula"}) {
            ajuda.Mostra(topico);
            QVERIFY(ajuda.navegador->source().path().endsWith(QString(topico) + ".html"));
            QVERIFY(!ajuda.navegador->toPlainText().isEmpty());
        }
        // An unknown topic falls back to the contents page instead of leaving the last topic
        // shown.
        ajuda.Mostra("IDH_Nao_Existe");
        QVERIFY(ajuda.navegador->source().path().endsWith("/index.html"));
    }
};

QTEST_MAIN(Identidade)
#include "IdentidadeTest.moc"
