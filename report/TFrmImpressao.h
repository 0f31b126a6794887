// The printed report of a list window or an information window. The window's lines go to a
// work file, "Temp2.txt" (list) or "Temp1.txt" (information), in the program's private
// temporary folder; the report reads them back from that file's beginning on every run, one
// detail line per line, and the file is deleted once the report is closed.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "Relatorio.h"

class QWidget;

namespace dativa {

enum class ModoRelatorio { Informacao = 0, Lista = 1 };

class TFrmImpressao {
public:
    // FormCreate: the bands, fonts and texts of the mode. `arquivo` holds the lines; `titulo`
    // is the caption of the window's header panel, `subtitulo` a line under it (none if empty).
    TFrmImpressao(ModoRelatorio modo, const QString& arquivo, const QString& titulo,
                  const QString& subtitulo = {});

    // The report; its runs call the two handlers below.
    Relatorio QRp_Impressao;

    // Prepares a run: reopens the work file from its beginning and sets the header band of
    // the mode. False when the file cannot be opened.
    bool QRp_ImpressaoBeforePrint();
    // The next line of the work file; nothing at its end or when it cannot be read.
    std::optional<QString> QRp_ImpressaoNeedData();

    // A run could not read its file.
    bool Falhou() const { return falhou_; }
    ModoRelatorio Modo() const { return modo_; }
    const QString& Titulo() const { return titulo_; }
    QString Arquivo() const { return arquivo_.fileName(); }

private:
    void PintaTitulo(QPainter& p, const QRectF& banda, const ContextoPagina& contexto) const;
    void PintaRodape(QPainter& p, const QRectF& banda, const ContextoPagina& contexto) const;

    ModoRelatorio modo_;
    QString titulo_;
    QString subtitulo_;
    QString rotuloColunas_;  // the column header under the title; empty in the information report
    QString textoPagina_;    // "Página %1 de %2"
    bool QRImagedados = false;  // which picture the header shows
    bool QRImageInform = false;
    QFile arquivo_;
    bool falhou_ = false;
};

// The program's private temporary folder for print work files, created when missing (again
// if it was removed meanwhile) and removed when the program ends. Empty when it cannot be made.
QString PastaImpressao();

// Shows a report; true when it was shown and every run went well. The program's own shows the
// modal preview; tests install one that renders straight to a printer of their own.
using MostraRelatorio = std::function<bool(TFrmImpressao&)>;
// An empty function puts back the preview.
void InstalaMostraRelatorio(MostraRelatorio mostra);

// Print of the list and information windows: writes the lines (the list without its column
// header, which the report has itself) to the mode's work file, shows the report, then
// deletes the file. Any failure shows "Erro na gravação do arquivo" and gives false; the work
// file is removed on every path. `subtitulo` goes under the title on every page.
bool Print(ModoRelatorio modo, const QStringList& linhas, const QString& titulo,
           QWidget* pai = nullptr, const QString& subtitulo = {});

}  // namespace dativa
