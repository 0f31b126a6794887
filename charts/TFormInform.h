// TFormInform: the information window of a chart, a text summary of the acquisition and of
// the logger that made it.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;

namespace dativa {

class RegistroGraficos;

class TFormInform : public QWidget {
    Q_OBJECT

public:
    TFormInform(RegistroGraficos& registro, int indiceGrafico, QWidget* pai = nullptr);

    int IndiceGrafico() const { return indiceGrafico_; }
    // Appends one line to the text.
    void SetaInformacoes(const std::string& linha);
    QStringList Linhas() const;
    // The text so far stays; SetaTextoFaixa replaces what follows it (the visible range's
    // summary) with its lines.
    void FixaTexto();
    void SetaTextoFaixa(const std::vector<std::string>& linhas);

    QLabel* PanelInform;
    QPlainTextEdit* Memo1;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    RegistroGraficos& registro_;
    int indiceGrafico_;
    int blocosFixos_ = 0;
};

}  // namespace dativa
