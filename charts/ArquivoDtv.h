// The ".dtv" chart file: an acquisition document, one value per line, CR LF line ends, texts
// in Windows-1252. For N readings the file has 34 + 3N lines: the document's head (lines 1 to
// 23, N last), three lines per reading (value 1, value 2, moment), then 11 trailing integers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Coleta.h"

namespace dativa {

// The file's bytes. Forces the program's date formats ("dd/mm/yyyy", "hh:nn:ss") for the rest
// of the run, as writing a chart file always has. Values carry the program's decimal
// separator and their channel's decimal places, at least two. A line break inside a text field is
// written as a blank, so it cannot shift the lines that follow.
std::string TextoDtv(const COLETA& coleta);

// Writes the document to the file (Grava_Arquivo). The previous file is replaced only once
// the new one is complete on disk; on failure it stays as it was, the warning "Erro na
// gravação do arquivo" is shown and the result is false.
bool GravaArquivoDtv(const COLETA& coleta, const std::string& caminho);

// Reads a document. A file that cannot be opened, is no regular file, or whose head (lines 1
// to 23) is not of its form, shows "Esse arquivo não existe!". "Formato de arquivo inválido.
// Verifique sua configuração." is shown for a failure in the readings or the trailing lines,
// and for a file that cannot be a chart: larger than kMaxArquivo, ending before its reading
// count, with an interval that is not 0 to 86400 seconds, or a count of more readings than
// lines. Either way the result is empty and nothing of the file is kept. Values are accepted
// with "," or "." whatever the program's separator; lines may end in CR LF or LF.
std::optional<COLETA> LeArquivoDtv(const std::string& caminho);
std::optional<COLETA> LeDtvTexto(std::string_view bytes);

}  // namespace dativa
