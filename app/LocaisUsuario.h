// The places the program remembers for the user and the user's own folders: the main window's
// size and layout, the last folder of each kind of file dialog, the proposed name of a chart
// printed to a file, and where the debug-mode frame trace goes.
//
// What is remembered lives in section "LOCAIS" of the settings file "DATIVA_II.INI", written
// through its reader/writer so that every other section and key stays as it was. A file or
// folder is kept as a "file://" address, which holds any name (line ends and characters beyond
// Windows-1252 included) in the file's bytes. A settings file that cannot be written leaves the
// program working as it was: nothing is remembered, nothing is lost.
#pragma once

#include <QString>

class QMainWindow;

namespace dativa {

// Addresses of local files as the settings file keeps them, and back; empty when the text is
// no local file address.
QString EnderecoDeCaminho(const QString& caminho);
QString CaminhoDeEndereco(const QString& endereco);

// One key of a section of the settings file that holds a file or folder.
QString LeCaminhoIni(const char* secao, const QString& chave);
bool GravaCaminhoIni(const char* secao, const QString& chave, const QString& caminho);

// The user's documents folder (XDG "DOCUMENTS"), else the home folder.
QString PastaDocumentos();

// The folder a file dialog of this kind starts in: the one its last choice came from while it
// still exists, else the documents folder. The kind names the dialog ("Abrir.dtv").
QString PastaDoDialogo(const QString& tipo);
void GuardaPastaDoDialogo(const QString& tipo, const QString& arquivoEscolhido);

// The main window's geometry and the state of its bars, as it was when it last closed.
void GuardaJanela(const QMainWindow& janela);
bool RestauraJanela(QMainWindow& janela);

// "<documents>/<title>.pdf", the title made a file name as the save command does, without the
// extension of the chart or junction file it came from.
QString ArquivoImpressao(const QString& legendaGrafico);

// "$XDG_DATA_HOME/dativa/Frames.txt", else "~/.local/share/dativa/Frames.txt".
QString CaminhoFrames();

}  // namespace dativa
