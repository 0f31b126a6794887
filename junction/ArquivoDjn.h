// The ".djn" junction file: the units of the two value axes and the entries with their
// readings, one value per line, CR LF line ends, texts in Windows-1252. No signature or
// version: counts give the structure.
//
//   left unit, right unit, number of entries N
//   N times: NumCanais, NomeCanal1, NomeCanal2, Unidade1, Unidade2, Intervalo (whole seconds),
//            ValorMinimo, ValorMaximo, DataInicial date and time, DataFinal date and time,
//            number of readings M, then M times: Valor1, Valor2, Momento
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "NodoJuncao.h"

namespace dativa {

// The file's bytes. Values have two decimals and the program's decimal separator; dates are
// "dd/mm/yyyy" and "hh:nn:ss". A line break inside a text is written as a blank, so it cannot
// shift the lines that follow. The channel types are not part of the file.
std::string TextoDjn(const Juncao& juncao);

// Writes the junction to the file. The previous file is replaced only once the new one is
// complete on disk; on failure it stays as it was, the warning "Erro na gravação do arquivo" is
// shown and the result is false.
bool GravaArquivoDjn(const Juncao& juncao, const std::string& caminho);

// Reads a junction. A file that cannot be opened, is no regular file, or whose header or first
// twelve lines of an entry are not of their form, shows "Esse arquivo não existe!"; a damaged
// reading count or reading (a count of more readings than the file has lines among them), or a file
// larger than kMaxArquivo, shows "Formato de arquivo inválido. Verifique sua configuração.". A file
// that describes more than the junction chart can show (more than two units, more than eight
// channels) shows the warning of that limit. In every failure the result is empty.
//
// Values are accepted with "," or "." whatever the program's separator; lines may end in CR LF
// or LF. The channel types, which the file does not keep, are chosen from what it does keep:
// a one-channel entry has channel 2 present when its readings carry values only in `Valor2`
// (an absent channel reads 0), channel 1 otherwise; an entry of two or more channels has
// both; an entry of none has neither. A present channel gets type 0.
std::optional<Juncao> LeArquivoDjn(const std::string& caminho);
std::optional<Juncao> LeDjnTexto(std::string_view bytes);

}  // namespace dativa
