// The chart widget under the offscreen platform: labels, formats, limits, zoom and its undo,
// pixel conversion, the cross-hair, bitmap and PDF output.
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>

#include "FormatoNumerico.h"
#include "Grafico.h"
#include "Marcadores.h"

using namespace dativa;

namespace {

// Two channels over one day, a reading every minute.
struct Exemplo {
    // There are 1440 readings, one per minute from midnight of 15 March 2024, held as fractions of
    // a day.
    std::vector<DataHora> momentos;
    std::vector<double> valores1, valores2;
    Exemplo() {
        const DataHora inicio = CodificaData(2024, 3, 15);
        for (int i = 0; i < 1440; ++i) {
            momentos.push_back(inicio + i / 1440.0);
            // Channel 1 cycles through 10 to 109, which is why the automatic left axis is checked
            // against 10 and 109. Channel 2 cycles through -5 to 1.
            valores1.push_back(10.0 + (i % 100));
            valores2.push_back(-5.0 + (i % 7));
        }
    }
};

// Sends a press, a move and a release with the left button, as a user dragging would.
void Arrasta(QWidget* alvo, QPoint de, QPoint ate) {
    // The press carries the left button, the move carries no button but has it held, and the
    // release carries the button with none held. sendEvent delivers each event at once, so the
    // widget has reacted by the time Arrasta returns.
    QMouseEvent aperta(QEvent::MouseButtonPress, de, alvo->mapToGlobal(de), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &aperta);
    QMouseEvent move(QEvent::MouseMove, ate, alvo->mapToGlobal(ate), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(alvo, &move);
    QMouseEvent solta(QEvent::MouseButtonRelease, ate, alvo->mapToGlobal(ate), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &solta);
}

}  // namespace

// QTest runs every private slot as a test. init and cleanup wrap each one with a new, shown
// 622×275 widget, so the layout has real sizes and no zoom or series state carries over.
class GraficoTest : public QObject {
    Q_OBJECT

    Exemplo exemplo_;
    std::unique_ptr<Grafico> grafico_;

    // Series 0 goes on the left axis and series 1 on the right, which is made visible. redesenha
    // computes the automatic ranges that minimo and maximo then report.
    void montaDuasSeries() {
        const int s1 = grafico_->adicionaSerie("Canal 1", Qt::red, Eixo::Esquerdo);
        const int s2 = grafico_->adicionaSerie("Canal 2", Qt::blue, Eixo::Direito);
        QVERIFY(grafico_->setaDados(s1, exemplo_.momentos, exemplo_.valores1));
        QVERIFY(grafico_->setaDados(s2, exemplo_.momentos, exemplo_.valores2));
        grafico_->setaEixoVisivel(Eixo::Direito, true);
        grafico_->redesenha();
    }

    // Holds the minimum and maximum of the bottom, left and right axes. The defaulted == compares
    // all six doubles exactly, so an undo must give back the same values, not merely close ones.
    struct Faixas {
        double inf[2], esq[2], dir[2];
        bool operator==(const Faixas&) const = default;
    };
    Faixas faixas() const {
        return {{grafico_->minimo(Eixo::Inferior), grafico_->maximo(Eixo::Inferior)},
                {grafico_->minimo(Eixo::Esquerdo), grafico_->maximo(Eixo::Esquerdo)},
                {grafico_->minimo(Eixo::Direito), grafico_->maximo(Eixo::Direito)}};
    }

private slots:
    // Axis labels and number formats read the shared separator, so it is fixed to ',' before each
    // test.
    void init() {
        Formato().separadorDecimal = ',';
        grafico_ = std::make_unique<Grafico>();
        grafico_->resize(622, 275);
        grafico_->show();
    }
    void cleanup() { grafico_.reset(); }

    void rotulosDeDataSemFuso_data() {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<double>("data");
        QTest::addColumn<QString>("esperado");
        const DataHora meiaNoite = CodificaData(2024, 3, 15);
        QTest::newRow("dia") << "dd/mm" << meiaNoite << "15/03";
        QTest::newRow("meia-noite") << "hh:nn:ss" << meiaNoite << "00:00:00";
        QTest::newRow("tarde") << "hh:nn:ss" << meiaNoite + CodificaHora(23, 59, 59) << "23:59:59";
        QTest::newRow("completo") << "dd/mm/yyyy hh:nn:ss" << meiaNoite + CodificaHora(8, 1, 0)
                                  << "15/03/2024 08:01:00";
    }
    // The ticker is driven through its QCPAxisTicker base over one key unit each side of the date.
    // The test checks that FormataDataHora gives the expected text, that the date survives the
    // trip to a key and back, and that the tick found at the date's key carries that same text.
    void rotulosDeDataSemFuso() {
        QFETCH(QString, formato);
        QFETCH(double, data);
        QFETCH(QString, esperado);
        MarcadorDataHora marcador(formato.toStdString());
        QCPAxisTicker& base = marcador;
        QVector<QString> rotulos;
        QVector<double> marcas;
        base.generate(QCPRange(ChaveDeData(data) - 1, ChaveDeData(data) + 1), QLocale::c(), 'g', 6,
                      marcas, nullptr, &rotulos);
        QCOMPARE(QString::fromStdString(FormataDataHora(formato.toStdString(), data)), esperado);
        QCOMPARE(DataDeChave(ChaveDeData(data)), data);
        // Ticks are placed on whole seconds of the UTC clock, the naive time of the keys.
        qsizetype perto = -1;
        for (qsizetype i = 0; i < marcas.size(); ++i)
            if (std::abs(marcas[i] - ChaveDeData(data)) < 1e-3) perto = i;
        QVERIFY(perto >= 0);
        QCOMPARE(rotulos.at(perto), esperado);
    }

    // Over a year the ticks fall on one day of each month at midnight of the naive clock,
    // whatever the machine's zone (the test runs under a zone three hours from UTC).
    void marcasDeDiasCaemNaMeiaNoite() {
        // The range spans 365 days from 15 March 2024, and every label it produces must end in
        // midnight.
        const DataHora inicio = CodificaData(2024, 3, 15);
        MarcadorDataHora marcador("dd/mm hh:nn:ss");
        QCPAxisTicker& base = marcador;
        QVector<QString> rotulos;
        QVector<double> marcas;
        base.generate(QCPRange(ChaveDeData(inicio), ChaveDeData(inicio + 365)), QLocale::c(), 'g',
                      6, marcas, nullptr, &rotulos);
        QVERIFY(rotulos.size() >= 3);
        for (const QString& rotulo : rotulos)
            QVERIFY2(rotulo.endsWith(" 00:00:00"), qPrintable(rotulo));
    }

    // The rows show rounding half away from zero (-2.25 gives "-2,3"), a rounded negative zero
    // shown without a sign, optional '#' decimals dropped unless a later '0' forces them, and
    // infinity giving an empty text.
    void formatosNumericos_data() {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("duas casas") << "#,##0.00" << 1234.5 << ","
                                    << "1.234,50";
        // A Portuguese program never groups with ",": with a "." decimal point it does not group.
        QTest::newRow("ponto decimal") << "#,##0.00" << 1234.5 << "."
                                       << "1234.50";
        QTest::newRow("ponto final sem casas") << "#,0." << 1234.5 << ","
                                               << "1.235";
        QTest::newRow("tres casas") << "#,###0.000" << 1234567.0004 << ","
                                    << "1.234.567,000";
        QTest::newRow("milhões negativos") << "#,##0.00" << -9876543.21 << ","
                                           << "-9.876.543,21";
        QTest::newRow("sem agrupar") << "####0" << 123456.7 << ","
                                     << "123457";
        QTest::newRow("zero negativo") << "#,##0.00" << -0.001 << ","
                                       << "0,00";
        QTest::newRow("meio arredonda para longe") << "#,0.0" << -2.25 << ","
                                                   << "-2,3";
        QTest::newRow("casas opcionais") << "0.0#" << 3.1 << ","
                                         << "3,1";
        QTest::newRow("casas opcionais cheias") << "0.0#" << 3.14159 << ","
                                                << "3,14";
        QTest::newRow("zero depois de opcional") << "0.#0" << 3.1 << ","
                                                 << "3,10";
        QTest::newRow("zeros à esquerda") << "000" << 7.0 << ","
                                          << "007";
        QTest::newRow("sem inteiro") << "#.##" << 0.5 << ","
                                     << ",5";
        QTest::newRow("infinito") << "#,##0.00" << qInf() << ","
                                  << "";
    }
    void formatosNumericos() {
        QFETCH(QString, mascara);
        QFETCH(double, valor);
        QFETCH(QString, separador);
        QFETCH(QString, esperado);
        // The separator column is a one-character string, and its first Latin-1 byte is the
        // separator char passed on.
        const auto texto = AplicaFormatoNumerico(valor, LeFormatoNumerico(mascara.toStdString()),
                                                 separador.toLatin1().at(0));
        QCOMPARE(QString::fromStdString(texto), esperado);
    }

    // Left-axis labels take the mask and the program's ',' separator, so a tick at 1000 within 0
    // to 2000 reads "1.000,00".
    void eixoUsaFormatoESeparadorDoPrograma() {
        montaDuasSeries();
        grafico_->setaFormatoNumero(Eixo::Esquerdo, "#,##0.00");
        grafico_->setaLimites(Eixo::Esquerdo, 0, 2000);
        grafico_->redesenha();
        const QVector<QString> rotulos = grafico_->plot()->yAxis->tickVectorLabels();
        QVERIFY(!rotulos.isEmpty());
        QVERIFY(rotulos.contains("1.000,00"));
    }

    void limitesFixosEAutomaticos() {
        montaDuasSeries();
        // Automatic: the axes cover the data.
        QCOMPARE(grafico_->minimo(Eixo::Esquerdo), 10.0);
        QCOMPARE(grafico_->maximo(Eixo::Esquerdo), 109.0);
        QCOMPARE(grafico_->minimo(Eixo::Inferior), exemplo_.momentos.front());
        QCOMPARE(grafico_->maximo(Eixo::Inferior), exemplo_.momentos.back());

        // Fixing limits turns the axis's automatic mode off, and the new range shows after
        // redesenha.
        QVERIFY(grafico_->setaLimites(Eixo::Esquerdo, -100, 500));
        QVERIFY(!grafico_->automatico(Eixo::Esquerdo));
        grafico_->redesenha();
        QCOMPARE(grafico_->minimo(Eixo::Esquerdo), -100.0);
        QCOMPARE(grafico_->maximo(Eixo::Esquerdo), 500.0);

        // Refused limits change nothing.
        QVERIFY(!grafico_->setaLimites(Eixo::Esquerdo, 5, 5));
        QVERIFY(!grafico_->setaLimites(Eixo::Esquerdo, 6, 5));
        QVERIFY(!grafico_->setaLimites(Eixo::Esquerdo, qQNaN(), 5));
        // A minimum of 600 would pass the maximum of 500, and a maximum of -200 would fall under
        // the minimum of -100.
        QVERIFY(!grafico_->setaMinimo(Eixo::Esquerdo, 600));
        QVERIFY(!grafico_->setaMaximo(Eixo::Esquerdo, -200));
        QCOMPARE(grafico_->minimo(Eixo::Esquerdo), -100.0);
        QCOMPARE(grafico_->maximo(Eixo::Esquerdo), 500.0);
        QVERIFY(grafico_->setaMinimo(Eixo::Esquerdo, 0));
        QCOMPARE(grafico_->minimo(Eixo::Esquerdo), 0.0);

        // A time range shorter than two seconds: only the start can move by one second.
        const DataHora t0 = exemplo_.momentos[10], segundo = 1.0 / 86400;
        // With a span of 1.5 s, moving the start to t0 + 1 s keeps it before the end. An end at t0
        // + 0.5 s would then fall before the start, so it is refused and the start stays at t0 + 1
        // s.
        QVERIFY(grafico_->setaLimites(Eixo::Inferior, t0, t0 + 1.5 * segundo));
        QVERIFY(grafico_->setaMinimo(Eixo::Inferior, t0 + segundo));
        QVERIFY(!grafico_->setaMaximo(Eixo::Inferior, t0 + 0.5 * segundo));
        QCOMPARE(grafico_->minimo(Eixo::Inferior), t0 + segundo);

        // Turning automatic back on and redrawing brings the left axis back to the data's maximum
        // of 109.
        grafico_->setaAutomatico(Eixo::Esquerdo, true);
        grafico_->redesenha();
        QCOMPARE(grafico_->maximo(Eixo::Esquerdo), 109.0);
    }

    // A values vector of another length and series index 7, which was never added, are both
    // refused, and the 1440 points already set stay.
    void dadosDeTamanhosDiferentesSaoRecusados() {
        const int s = grafico_->adicionaSerie("Canal 1", Qt::red);
        QVERIFY(grafico_->setaDados(s, exemplo_.momentos, exemplo_.valores1));
        QVERIFY(!grafico_->setaDados(s, exemplo_.momentos, {1.0}));
        QVERIFY(!grafico_->setaDados(7, exemplo_.momentos, exemplo_.valores1));
        QCOMPARE(grafico_->numPontos(s), 1440);
    }

    // A mask without decimals needs whole-number ticks, even for a span as narrow as 10 to 11, so
    // no label is rounded away from its tick's place.
    void passosNumericosQueOFormatoMostra() {
        montaDuasSeries();
        grafico_->setaFormatoNumero(Eixo::Esquerdo, "####0");
        for (auto [minimo, maximo] :
             {std::pair{20.0, 30.0}, {0.0, 45.0}, {-3.0, 4.0}, {10.0, 11.0}}) {
            grafico_->setaLimites(Eixo::Esquerdo, minimo, maximo);
            grafico_->redesenha();
            const auto marcas = grafico_->plot()->yAxis->tickVector();
            QVERIFY(marcas.size() >= 2);
            for (double m : marcas)
                QVERIFY2(m == std::round(m), qPrintable(QString::number(m)));
        }
    }

    // The top axis shows its title (a formula's result) and nothing else.
    void eixoSuperiorSoComTitulo() {
        montaDuasSeries();
        grafico_->setaEixoVisivel(Eixo::Superior, true);
        grafico_->setaTituloSuperior("Média: 12,00", true);
        grafico_->redesenha();
        QCPAxis* superior = grafico_->plot()->xAxis2;
        QVERIFY(!superior->tickLabels());
        QVERIFY(!superior->ticks());
        QCOMPARE(superior->label(), QString("Média: 12,00"));
    }

    // The drag runs from (50, 20) to (150, 80) inside the plot area. The new time range must begin
    // and end within 1.5 pixels of the times under the drag's ends. A drag of only 10 by 40 pixels
    // changes nothing. zoomPor adds a step that desfazZoom removes.
    void arrastoAmpliaEDesfazRestauraFaixasExatas() {
        montaDuasSeries();
        QSignalSpy aplicado(grafico_.get(), &Grafico::zoomAplicado);
        QSignalSpy desfeito(grafico_.get(), &Grafico::zoomDesfeito);
        const Faixas inicial = faixas();
        const QRect area = grafico_->areaPlotagem();
        QWidget* alvo = grafico_->plot();

        const QPoint de = area.topLeft() + QPoint(50, 20), ate = de + QPoint(100, 60);
        const double tDe = grafico_->pixelParaValor(Eixo::Inferior, de.x());
        const double tAte = grafico_->pixelParaValor(Eixo::Inferior, ate.x());
        // This is the time one pixel covers in the initial range, used as the tolerance for the
        // drag's ends.
        const double umPixel = (inicial.inf[1] - inicial.inf[0]) / area.width();
        Arrasta(alvo, de, ate);
        QCOMPARE(aplicado.count(), 1);
        QVERIFY(grafico_->temZoom());
        const Faixas primeiro = faixas();
        QVERIFY(!(primeiro == inicial));
        QVERIFY(std::abs(primeiro.inf[0] - tDe) <= 1.5 * umPixel);
        QVERIFY(std::abs(primeiro.inf[1] - tAte) <= 1.5 * umPixel);

        // A small drag does nothing.
        Arrasta(alvo, de, de + QPoint(10, 40));
        QCOMPARE(aplicado.count(), 1);
        QVERIFY(faixas() == primeiro);

        grafico_->zoomPor(2.0);
        QCOMPARE(aplicado.count(), 2);
        QVERIFY(grafico_->desfazZoom());
        QVERIFY(faixas() == primeiro);

        // Dragging toward the upper left undoes one step.
        Arrasta(alvo, ate, de);
        // The count of two is the earlier desfazZoom plus this drag. It brings back the exact
        // initial ranges with the left axis automatic again, and leaves nothing to undo.
        QCOMPARE(desfeito.count(), 2);
        QVERIFY(faixas() == inicial);
        QVERIFY(grafico_->automatico(Eixo::Esquerdo));
        QVERIFY(!grafico_->desfazZoom());
    }

    // A factor of 2 halves the left range about its centre. Factors of 4 and 0.5 are accepted,
    // while 0 and infinity are refused. desfazTodoZoom returns the exact initial ranges with no
    // zoom left.
    void zoomPorFatorEDesfazerTudo() {
        montaDuasSeries();
        const Faixas inicial = faixas();
        const double centro = (inicial.esq[0] + inicial.esq[1]) / 2;
        QVERIFY(grafico_->zoomPor(2.0));
        QCOMPARE(grafico_->maximo(Eixo::Esquerdo) - grafico_->minimo(Eixo::Esquerdo),
                 (inicial.esq[1] - inicial.esq[0]) / 2);
        QCOMPARE((grafico_->maximo(Eixo::Esquerdo) + grafico_->minimo(Eixo::Esquerdo)) / 2, centro);
        QVERIFY(grafico_->zoomPor(4.0));
        QVERIFY(grafico_->zoomPor(0.5));
        QVERIFY(!grafico_->zoomPor(0.0));
        QVERIFY(!grafico_->zoomPor(qInf()));
        grafico_->desfazTodoZoom();
        QVERIFY(faixas() == inicial);
        QVERIFY(!grafico_->temZoom());
    }

    void rodaAmpliaOTempoEmVoltaDoPonteiro() {
        montaDuasSeries();
        QSignalSpy aplicado(grafico_.get(), &Grafico::zoomAplicado);
        const Faixas inicial = faixas();
        const QRect area = grafico_->areaPlotagem();
        // The pointer sits a quarter of the way across the plot area, so a zoom about the centre
        // would move the time under it and fail the check below.
        const QPoint ponteiro(area.left() + area.width() / 4, area.center().y());
        const double sobPonteiro = grafico_->pixelParaValor(Eixo::Inferior, ponteiro.x());
        // The wheel angle delta is given in eighths of a degree, and 120 is one notch.
        const auto roda = [this](QPoint onde, int giro) {
            QWheelEvent evento(onde, grafico_->plot()->mapToGlobal(onde), {}, {0, giro},
                               Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(grafico_->plot(), &evento);
        };

        // Half a notch, as a touchpad sends it, waits for the other half.
        roda(ponteiro, 60);
        QCOMPARE(aplicado.count(), 0);
        roda(ponteiro, 60);
        QCOMPARE(aplicado.count(), 1);
        const Faixas perto = faixas();
        // One notch narrows the time span by 1.25: the new span times 1.25 equals the initial span
        // within 1e-9. The time under the pointer stays within one new pixel.
        QVERIFY(std::abs((perto.inf[1] - perto.inf[0]) * 1.25 - (inicial.inf[1] - inicial.inf[0])) <
                1e-9);
        QVERIFY(std::abs(grafico_->pixelParaValor(Eixo::Inferior, ponteiro.x()) - sobPonteiro) <
                (perto.inf[1] - perto.inf[0]) / area.width());
        // Only the time axis moves.
        QCOMPARE(perto.esq[0], inicial.esq[0]);
        QCOMPARE(perto.dir[1], inicial.dir[1]);

        // Turning back zooms out; each notch is a step the undo knows.
        roda(ponteiro, -240);
        QCOMPARE(aplicado.count(), 2);
        QVERIFY(perto.inf[1] - perto.inf[0] <
                grafico_->maximo(Eixo::Inferior) - grafico_->minimo(Eixo::Inferior));
        QVERIFY(grafico_->desfazZoom());
        QVERIFY(faixas() == perto);
        QVERIFY(grafico_->desfazZoom());
        QVERIFY(faixas() == inicial);
        QVERIFY(!grafico_->temZoom());

        // Outside the plotting area the wheel does nothing.
        roda(area.topLeft() - QPoint(5, 5), 120);
        QCOMPARE(aplicado.count(), 2);
        // An infinite factor is refused even at a point inside the plot.
        QVERIFY(!grafico_->zoomTempoEm(qInf(), ponteiro.x()));
    }

    // Pixel-to-value-to-pixel must come back within 1e-6 at the plot's left, centre and right, and
    // its top, centre and bottom. The first reading lands within a pixel of the left edge because
    // the automatic range starts there.
    void pixelEValorIdaEVolta() {
        montaDuasSeries();
        const QRect area = grafico_->areaPlotagem();
        QVERIFY(area.width() > 100 && area.height() > 50);
        for (int x : {area.left(), area.center().x(), area.right()}) {
            const DataHora t = grafico_->pixelParaValor(Eixo::Inferior, x);
            QVERIFY(std::abs(grafico_->valorParaPixel(Eixo::Inferior, t) - x) < 1e-6);
        }
        for (int y : {area.top(), area.center().y(), area.bottom()}) {
            const double v = grafico_->pixelParaValor(Eixo::Esquerdo, y);
            QVERIFY(std::abs(grafico_->valorParaPixel(Eixo::Esquerdo, v) - y) < 1e-6);
        }
        QVERIFY(std::abs(grafico_->valorParaPixel(Eixo::Inferior, exemplo_.momentos.front()) -
                         area.left()) <= 1.0);
    }

    // The cross is drawn without a replot: afterReplot never fires while the grabbed image
    // changes. The vertical line at x = centre + 20 is pure yellow with a dark pixel just to its
    // right. Moving it outside hides it and gives back the original image exactly, and a full
    // redraw also hides it.
    void cruzMoveSemRedesenharOGrafico() {
        montaDuasSeries();
        QSignalSpy redesenhos(grafico_->plot(), &QCustomPlot::afterReplot);
        const QRect area = grafico_->areaPlotagem();
        const QImage antes = grafico_->plot()->grab().toImage();
        grafico_->moveCruz(area.center());
        QVERIFY(grafico_->cruzVisivel());
        grafico_->moveCruz(area.center() + QPoint(20, 10));
        QCOMPARE(redesenhos.count(), 0);
        const QImage com = grafico_->plot()->grab().toImage();
        QVERIFY(com != antes);
        // Beside the yellow line runs a dark outline, so the cross shows on the white plot.
        const int x = area.center().x() + 20, y = area.top() + 5;
        QCOMPARE(QColor(com.pixel(x, y)), QColor(255, 255, 0));
        QVERIFY(qGray(com.pixel(x + 1, y)) < 128);

        grafico_->moveCruz(area.bottomRight() + QPoint(5, 5));  // outside: hidden
        QVERIFY(!grafico_->cruzVisivel());
        QCOMPARE(redesenhos.count(), 0);
        QCOMPARE(grafico_->plot()->grab().toImage(), antes);

        // A full replot wipes the cross.
        grafico_->moveCruz(area.center());
        grafico_->redesenha();
        QVERIFY(!grafico_->cruzVisivel());
    }

    // A move repaints the strips under the old and the new lines, not the whole plot: on a year
    // of readings a full repaint per pointer move is the cost users feel.
    void cruzRepintaSoAsFaixasDasLinhas() {
        montaDuasSeries();
        // Handles the paints left pending by show and the first replot, so they do not mix with
        // the cross's repaints.
        QCoreApplication::processEvents();
        struct Pinturas : QObject {
            QRegion regiao;
            bool eventFilter(QObject*, QEvent* e) override {
                // Collects the union of every repainted region, and returning false lets the paint
                // go on to the widget.
                if (e->type() == QEvent::Paint) regiao |= static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } pinturas;
        grafico_->plot()->installEventFilter(&pinturas);
        const QRect area = grafico_->areaPlotagem();
        grafico_->moveCruz(area.center());
        QCoreApplication::processEvents();
        // The region is reset after the first move, so only the second move's repaints are
        // counted.
        pinturas.regiao = {};
        grafico_->moveCruz(area.center() + QPoint(30, 20));
        QCoreApplication::processEvents();
        const QRegion r = pinturas.regiao;
        // The old and new crossing points, the top of the new vertical line and the left end of
        // the new horizontal line must be repainted. A point between the two crosses and the
        // plot's top-left corner must not be.
        for (const QPoint& p : {area.center(), area.center() + QPoint(30, 20),
                                QPoint(area.center().x(), area.top() + 1),
                                QPoint(area.left() + 1, area.center().y() + 20)})
            QVERIFY(r.contains(p));
        QVERIFY(!r.contains(area.center() + QPoint(15, 10)));
        QVERIFY(!r.contains(area.topLeft() + QPoint(1, 1)));
        grafico_->plot()->removeEventFilter(&pinturas);
    }

    // The bitmap has the plot widget's size and leaves out the cross, while the cross stays
    // visible on screen.
    void bitmapDoTamanhoSemCruz() {
        montaDuasSeries();
        const QPixmap limpo = grafico_->paraBitmap();
        QCOMPARE(limpo.size(), grafico_->plot()->size());
        grafico_->moveCruz(grafico_->areaPlotagem().center());
        QCOMPARE(grafico_->paraBitmap().toImage(), limpo.toImage());
        QVERIFY(grafico_->cruzVisivel());
    }

    // The printer is set to portrait, yet the first page's MediaBox must be wider than tall.
    // Afterwards the printer still reports portrait and the cross is still on screen. More than
    // 1000 bytes shows the chart was actually written.
    void imprimePdfEmPaisagem() {
        montaDuasSeries();
        grafico_->moveCruz(grafico_->areaPlotagem().center());
        QTemporaryDir pasta;
        QPrinter impressora(QPrinter::ScreenResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setPageOrientation(QPageLayout::Portrait);
        impressora.setOutputFileName(pasta.filePath("grafico.pdf"));
        QVERIFY(grafico_->imprime(impressora));
        QCOMPARE(impressora.pageLayout().orientation(), QPageLayout::Portrait);
        QVERIFY(grafico_->cruzVisivel());

        QFile pdf(pasta.filePath("grafico.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray conteudo = pdf.readAll();
        QVERIFY(conteudo.size() > 1000);
        const auto caixa = QRegularExpression(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])")
                               .match(QString::fromLatin1(conteudo));
        QVERIFY(caixa.hasMatch());
        QVERIFY(caixa.captured(1).toDouble() > caixa.captured(2).toDouble());
    }

    // The output goes to a folder that does not exist, so opening the printer fails and imprime
    // reports false.
    void impressoraQueNaoAbreEhRelatada() {
        montaDuasSeries();
        QPrinter impressora(QPrinter::ScreenResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName("/nonexistent-folder/grafico.pdf");
        QVERIFY(!grafico_->imprime(impressora));
    }

    // A title takes height from the plot area. With a left margin of 3, the area starts at least
    // 3% of the widget's width from the left. Removing series 0 moves "Canal 2" to index 0 of the
    // plot's graphs.
    void tituloLegendaESeries() {
        montaDuasSeries();
        grafico_->setaTituloGrafico("Caldeira 2");
        grafico_->setaMargens(3, 1, 1, 1);
        grafico_->redesenha();
        const int alturaComTitulo = grafico_->areaPlotagem().height();
        grafico_->setaTituloGrafico("");
        grafico_->redesenha();
        QVERIFY(grafico_->areaPlotagem().height() > alturaComTitulo);
        QVERIFY(grafico_->areaPlotagem().left() >= grafico_->plot()->width() * 3 / 100);

        grafico_->setaSerieNaLegenda(1, false);
        QCOMPARE(grafico_->plot()->legend->itemCount(), 1);
        grafico_->setaTracejada(1, true);
        QCOMPARE(grafico_->plot()->graph(1)->pen().style(), Qt::DashLine);
        grafico_->setaSerieVisivel(0, false);
        QVERIFY(!grafico_->serieVisivel(0));
        grafico_->removeSerie(0);
        QCOMPARE(grafico_->numSeries(), 1);
        QCOMPARE(grafico_->plot()->graph(0)->name(), QString("Canal 2"));
    }
};

// TZ is set before QApplication exists, so the date tests run three hours from UTC. The offscreen
// platform is used unless the environment already chose one.
int main(int argc, char** argv) {
    qputenv("TZ", "BRT3");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    GraficoTest teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "GraficoTest.moc"
